// Loading and saving a settings file with 254 channels through the program's settings file and through the
// platform's profile calls: the time of each as a ratio to the program's, and how often each reads and
// rewrites the file. Run under Wine (see bench/README.md); it is not a test.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "platform/Platform.h"
#include "tests/support/PlatformProfile.h"

namespace {

constexpr int rounds = 20;
constexpr int tunedChannels = 254;
constexpr const char* folder = ".\\settings-bench";
constexpr const char* levelKeys[] = {"Volume", "LineVolume", "Brightness", "Contrast", "Saturation"};

using Clock = std::chrono::steady_clock;

struct Counts {
  unsigned reads = 0, rewrites = 0, calls = 0;
};

std::string pathFor(const char* tag, int round) { return formatText("%s\\%s%03d.ini", folder, tag, round).chars; }

void fillChannels(ChannelList& list) {
  list.add(new Channel("AV", 0));
  for (int i = 1; i <= tunedChannels; ++i) {
    Channel* channel = new Channel(formatText("Channel %d", i).chars, 4025 + 25 * i);
    channel->setVolumePercent(90 + i % 20);
    list.add(channel);
  }
}

// The file a normal exit leaves with 254 channels, beside a section edited by hand.
std::string referenceFile() {
  std::string path = pathFor("reference", 0);
  platform::replaceFile(path.c_str(), "; edited by hand\r\n[Misc]\r\nCodec=-1\r\n");
  AppState state;
  SettingsFile file(path.c_str());
  loadSettings(state, file);
  ChannelList channels;
  fillChannels(channels);
  channels.save(*state.settingsFile);
  saveSettings(state);
  std::string bytes;
  platform::readFile(path.c_str(), bytes);
  DeleteFileA(path.c_str());
  return bytes;
}

// Start-up's reads: the settings, the levels, the channel list and AutoName.
void ownLoad(const char* path, Counts& counts) {
  AppState state;
  SettingsFile file(path);
  loadSettings(state, file);
  for (const char* key : levelKeys) file.readInt("TV", key, 0);
  ChannelList channels;
  channels.load(file);
  file.readInt("Misc", "AutoName", -1);
  counts.reads += file.fileReads();
}

void platformLoad(const char* path, Counts& counts) {
  unsigned before = platform_profile::calls();
  AppState state;
  platform_profile::loadSettings(state, path);
  for (const char* key : levelKeys) GetPrivateProfileIntA("TV", key, 0, path);
  ChannelList channels;
  platform_profile::loadChannels(channels, path);
  GetPrivateProfileIntA("Misc", "AutoName", -1, path);
  counts.calls += platform_profile::calls() - before + sizeof levelKeys / sizeof levelKeys[0] + 1;
}

// What a run changed: every channel and a few settings, so that every channel key is written anew.
void changeDuringRun(AppState& state, ChannelList& channels) {
  state.volume = 40000;
  state.windowX = 10;
  state.frameRate = 15;
  snprintf(state.captureFile, sizeof state.captureFile, "D:\\Video\\news.avi");
  for (int i = 1; i < channels.count(); ++i) channels.get(i)->setFrequency(channels.get(i)->frequency() + 1);
}

// The state to save is read apart from the timing, and without the platform's calls, whose cache it would warm.
struct RunState {
  AppState state;
  ChannelList channels;
  RunState() {
    fillChannels(channels);
    changeDuringRun(state, channels);
  }
};

// The normal exit: the channels and then the settings, in one batch around both.
void ownSave(const char* path, RunState& run, Counts& counts) {
  SettingsFile* file = new SettingsFile(path);
  run.state.settingsFile = file;
  {
    SettingsFile::Batch exit(*file);
    run.channels.save(*file);
    saveSettings(run.state);
  }
  counts.reads += file->fileReads();
  counts.rewrites += file->fileRewrites();
  delete file;
  run.state.settingsFile = nullptr;
}

std::string lastBytes;
unsigned platformRewrites = 0;

// Every platform write that changed the file rewrote it whole.
void noteRewrite(const char* path) {
  std::string bytes;
  platform::readFile(path, bytes);
  if (bytes != lastBytes) ++platformRewrites;
  lastBytes = bytes;
}

void platformSave(const char* path, RunState& run, Counts& counts) {
  unsigned before = platform_profile::calls();
  platform_profile::saveChannels(run.channels, path);
  platform_profile::saveSettings(run.state, path);
  counts.calls += platform_profile::calls() - before;
}

template <typename Work>
double millisecondsPerRound(Work work) {
  auto start = Clock::now();
  for (int round = 0; round < rounds; ++round) work(round);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / rounds;
}

}  // namespace

int main() {
  CreateDirectoryA(folder, nullptr);
  const std::string reference = referenceFile();
  const char* const tags[] = {"own-load", "platform-load", "own-save", "platform-save"};
  for (const char* tag : tags)
    for (int round = 0; round < rounds; ++round) platform::replaceFile(pathFor(tag, round).c_str(), reference);

  // A fresh file name each round, so the platform's cache of parsed files never answers for the disk.
  Counts ownLoads, platformLoads, ownSaves, platformSaves;
  RunState run;
  double ownLoadTime = millisecondsPerRound([&](int r) { ownLoad(pathFor("own-load", r).c_str(), ownLoads); });
  double platformLoadTime =
      millisecondsPerRound([&](int r) { platformLoad(pathFor("platform-load", r).c_str(), platformLoads); });
  double ownSaveTime = millisecondsPerRound([&](int r) { ownSave(pathFor("own-save", r).c_str(), run, ownSaves); });
  double platformSaveTime =
      millisecondsPerRound([&](int r) { platformSave(pathFor("platform-save", r).c_str(), run, platformSaves); });

  // Rewrites of the platform, counted in a round of their own, outside the timing.
  std::string counted = pathFor("platform-count", 0);
  platform::replaceFile(counted.c_str(), reference);
  platform::readFile(counted.c_str(), lastBytes);
  platform_profile::afterWrite = noteRewrite;
  Counts ignored;
  platformSave(counted.c_str(), run, ignored);
  platform_profile::afterWrite = nullptr;

  for (const char* tag : tags)
    for (int round = 0; round < rounds; ++round) DeleteFileA(pathFor(tag, round).c_str());
  DeleteFileA(counted.c_str());
  RemoveDirectoryA(folder);

  printf("settings file of %zu bytes with %d channels, %d rounds each\n", reference.size(), tunedChannels, rounds);
  printf("load: settings file %.2f ms, platform calls %.2f ms: the platform takes %.1f times as long\n",
         ownLoadTime, platformLoadTime, platformLoadTime / ownLoadTime);
  printf("save: settings file %.2f ms, platform calls %.2f ms: the platform takes %.1f times as long\n",
         ownSaveTime, platformSaveTime, platformSaveTime / ownSaveTime);
  double ownRewrites = double(ownSaves.rewrites) / rounds;
  printf("load: settings file reads the file %.0f time(s); the platform takes %.0f calls, each naming the file\n",
         double(ownLoads.reads) / rounds, double(platformLoads.calls) / rounds);
  printf("save: settings file reads the file %.0f time(s) and rewrites it %.0f time(s); the platform takes %.0f "
         "calls and rewrites it %u times (%.0f times as often)\n",
         double(ownSaves.reads) / rounds, ownRewrites, double(platformSaves.calls) / rounds, platformRewrites,
         platformRewrites / ownRewrites);
  return 0;
}

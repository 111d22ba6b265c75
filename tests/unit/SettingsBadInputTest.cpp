// Damaged and oversized settings files: loading stays within its bounds, and a later save keeps every key
// the program does not own.
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "settings/ProfileDocument.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "tests/unit/SettingsFileFixture.h"

namespace {

using SettingsBadInputTest = SettingsFileFixture;

std::string garbage(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() % 256);
  bytes[0] = 'x';  // no byte order mark
  return bytes;
}

std::string manyLines() {
  std::string text = "[Foreign]\r\n";
  for (int i = 0; i < 100000; ++i) text += formatText("key%d=value %d\r\n", i, i).chars;
  return text + "[Main]\r\nTVX=12\r\n";
}

std::string longLine() { return "[Foreign]\r\nbig=" + std::string(1 << 20, 'x') + "\r\n[Main]\r\nTVY=7\r\n"; }

std::string longChannels() {
  std::string text = "[Channels]\r\nNbChannels=3\r\n";
  for (int i = 1; i <= 3; ++i) text += formatText("CH%d=", i).chars + std::to_string(4000 + i) + ";" + std::string(10000, 'n') + "\r\n";
  return text + "[Foreign]\r\nkeep=me\r\n";
}

const char* const ownedSections[] = {"Main", "TV", "Capture"};

bool owned(const std::string& section, const std::string& key, int32_t channelCount) {
  for (const char* s : ownedSections)
    if (strcasecmp(section.c_str(), s) == 0) return true;  // every key the program writes there, and more
  if (strcasecmp(section.c_str(), "Channels") != 0) return false;
  if (strcasecmp(key.c_str(), "NbChannels") == 0) return true;
  for (int32_t i = 1; i < channelCount; ++i)
    if (strcasecmp(key.c_str(), formatText("CH%i", static_cast<int>(i)).chars) == 0) return true;
  return false;
}

std::string valueIn(SettingsFile& file, const std::string& section, const std::string& key) {
  static std::vector<char> buffer((1 << 20) + 16);
  uint32_t length = file.readString(section.c_str(), key.c_str(), buffer.data(), static_cast<uint32_t>(buffer.size()), "<missing>");
  return std::string(buffer.data(), length);
}

TEST_F(SettingsBadInputTest, LoadsWithinBoundsAndSavingKeepsForeignKeys) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"binary garbage", garbage(20000, 1)},
      {"binary garbage with line ends", garbage(3000, 2) + "\r\n[Foreign]\r\nkeep=me\r\n" + garbage(3000, 3)},
      {"100,000 lines", manyLines()},
      {"a line of a megabyte", longLine()},
      {"100000 channels", "[Channels]\r\nNbChannels=100000\r\nCH1=1;One\r\n"},
      {"-5 channels", "[Channels]\r\nNbChannels=-5\r\n"},
      {"channel lines of 10,000 characters", longChannels()},
      {"struct keys of the wrong length",
       "[Capture]\r\nScheduleStart=00E057EB1D93D901AC00FF\r\nScheduleEnd=00E0\r\n[Foreign]\r\nkeep=me\r\n"},
      {"a capture path too long", "[Capture]\r\nCaptureFile=" + std::string(1000, 'p') + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string original = write(c.bytes, "original.ini");
    write(c.bytes);
    AppState state;
    SettingsFile file(path().c_str());
    loadSettings(state, file);
    ChannelList channels;
    channels.load(*state.settingsFile);
    ASSERT_GE(channels.count(), 1);
    ASSERT_LE(channels.count(), ChannelList::capacity);
    for (int32_t i = 0; i < channels.count(); ++i) EXPECT_LT(strlen(channels.get(i)->name()), 64u);
    EXPECT_LT(strlen(state.captureFile), 255u);

    channels.save(*state.settingsFile);
    saveSettings(state);

    ProfileDocument before(c.bytes);
    SettingsFile saved(path().c_str()), unchanged(original.c_str());
    std::set<std::string> seen;
    int checked = 0;
    for (size_t section = 0; section < before.sectionCount(); ++section) {
      std::string sectionName(before.sectionName(section));
      for (size_t index = 0; index < before.entryCount(section); ++index) {
        ProfileEntry entry = before.entry(section, index);
        std::string key(entry.name);
        if (!entry.hasValue || owned(sectionName, key, channels.count())) continue;
        std::string upper = sectionName + "\n" + key;
        for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
        if (!seen.insert(upper).second || ++checked > 2000) continue;  // the first of a name counts
        EXPECT_EQ(valueIn(saved, sectionName, key), valueIn(unchanged, sectionName, key)) << "[" << sectionName << "] " << key;
      }
    }
  }
}

}  // namespace

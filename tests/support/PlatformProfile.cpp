#include "tests/support/PlatformProfile.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "base/AppState.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"

namespace platform_profile {

namespace {

struct IntKey {
  const char* section;
  const char* name;
  int32_t AppState::*field;
};

constexpr IntKey readOrder[] = {
    {"Main", "OSD", &AppState::osdEnabled}, {"Main", "Time", &AppState::showTime},
    {"Main", "ExitCapture", &AppState::shutdownAfterSchedule}, {"Main", "SettingsVisible", &AppState::panelVisible},
    {"Main", "CapInfo", &AppState::showCaptureInfo}, {"Main", "OnTop", &AppState::alwaysOnTop},
    {"Main", "AutoNum", &AppState::autoNumber}, {"Main", "FullScreen", &AppState::fullScreen},
    {"Main", "TVX", &AppState::windowX}, {"Main", "TVY", &AppState::windowY},
    {"Main", "TVW", &AppState::windowWidth}, {"Main", "TVH", &AppState::windowHeight},
    {"Main", "SettingsX", &AppState::panelX}, {"Main", "SettingsY", &AppState::panelY},
    {"TV", "Device", &AppState::captureDriver}, {"TV", "TunerType", &AppState::tunerType},
    {"TV", "HQ", &AppState::highQuality}, {"TV", "AltI2C", &AppState::altTunerAddress},
    {"TV", "Standard", &AppState::videoStandard}, {"TV", "CurrentChannel", &AppState::currentChannel},
    {"Capture", "AudioFormat", &AppState::audioFormat}, {"Capture", "CapAudio", &AppState::captureAudio},
    {"Capture", "AVSync", &AppState::avSync}, {"Capture", "Overlay", &AppState::overlay},
    {"Capture", "FPS", &AppState::frameRate}, {"Capture", "PreviewRate", &AppState::previewRate},
};

constexpr IntKey writeOrder[] = {
    {"Main", "OSD", &AppState::osdEnabled}, {"Main", "Time", &AppState::showTime},
    {"Main", "SettingsVisible", &AppState::panelVisible}, {"Main", "CapInfo", &AppState::showCaptureInfo},
    {"Main", "OnTop", &AppState::alwaysOnTop}, {"Main", "AutoNum", &AppState::autoNumber},
    {"Main", "ExitCapture", &AppState::shutdownAfterSchedule}, {"Main", "FullScreen", &AppState::fullScreen},
    {"Main", "TVX", &AppState::windowX}, {"Main", "TVY", &AppState::windowY},
    {"Main", "TVW", &AppState::windowWidth}, {"Main", "TVH", &AppState::windowHeight},
    {"Main", "SettingsX", &AppState::panelX}, {"Main", "SettingsY", &AppState::panelY},
    {"TV", "Device", &AppState::captureDriver}, {"TV", "HQ", &AppState::highQuality},
    {"TV", "TunerType", &AppState::tunerType}, {"TV", "AltI2C", &AppState::altTunerAddress},
    {"TV", "Standard", &AppState::videoStandard}, {"TV", "CurrentChannel", &AppState::currentChannel},
    {"TV", "Volume", &AppState::volume}, {"TV", "LineVolume", &AppState::lineVolume},
    {"TV", "Brightness", &AppState::brightness}, {"TV", "Contrast", &AppState::contrast},
    {"TV", "Saturation", &AppState::saturation},
    {"Capture", "AudioFormat", &AppState::audioFormat}, {"Capture", "CapAudio", &AppState::captureAudio},
    {"Capture", "AVSync", &AppState::avSync}, {"Capture", "Overlay", &AppState::overlay},
    {"Capture", "FPS", &AppState::frameRate}, {"Capture", "PreviewRate", &AppState::previewRate},
};

unsigned callCount = 0;

UINT readInt(const char* section, const char* key, int value, const char* path) {
  ++callCount;
  return GetPrivateProfileIntA(section, key, value, path);
}

void readString(const char* section, const char* key, const char* value, char* buffer, DWORD size, const char* path) {
  ++callCount;
  GetPrivateProfileStringA(section, key, value, buffer, size, path);
}

bool readStruct(const char* section, const char* key, void* buffer, UINT size, const char* path) {
  ++callCount;
  return GetPrivateProfileStructA(section, key, buffer, size, path) != 0;
}

void writeString(const char* section, const char* key, const char* text, const char* path) {
  ++callCount;
  WritePrivateProfileStringA(section, key, text, path);
  if (afterWrite) afterWrite(path);
}

void writeStruct(const char* section, const char* key, void* buffer, UINT size, const char* path) {
  ++callCount;
  WritePrivateProfileStructA(section, key, buffer, size, path);
  if (afterWrite) afterWrite(path);
}

void writeInt(const char* section, const char* key, int value, const char* path) {
  char text[16];
  snprintf(text, sizeof text, "%i", value);
  writeString(section, key, text, path);
}

}  // namespace

void (*afterWrite)(const char* path) = nullptr;

unsigned calls() { return callCount; }

void loadSettings(AppState& state, const char* path) {
  for (const IntKey& key : readOrder)
    state.*key.field = static_cast<int32_t>(readInt(key.section, key.name, state.*key.field, path));
  if (state.frameRate == 0) state.frameRate = 25;
  if (state.previewRate == 0) state.previewRate = 10;
  readString("TV", "FrequencyTable", "None", state.frequencyTable, sizeof state.frequencyTable, path);
  readString("Capture", "CaptureFile", "C:\\Capture.avi", state.captureFile, 255, path);
  state.scheduleEnabled = static_cast<int32_t>(readInt("Capture", "ScheduleEnabled", state.scheduleEnabled, path));
  state.scheduleChannel = static_cast<int32_t>(readInt("Capture", "ScheduleChannel", state.scheduleChannel, path));
  for (auto [key, field] : {std::pair{"ScheduleStart", &state.scheduleStart}, std::pair{"ScheduleEnd", &state.scheduleEnd}}) {
    uint64_t time = *field;
    if (readStruct("Capture", key, &time, sizeof time, path)) *field = time;
  }
  state.codecIndex = static_cast<int32_t>(readInt("Misc", "Codec", -1, path));
}

void saveSettings(const AppState& state, const char* path) {
  for (const IntKey& key : writeOrder) writeInt(key.section, key.name, state.*key.field, path);
  // The plan's name only once chosen or already in the file, as the program writes it.
  char stored[2] = "";
  readString("TV", "FrequencyTable", "", stored, sizeof stored, path);
  if (std::strcmp(state.frequencyTable, "None") != 0 || stored[0]) writeString("TV", "FrequencyTable", state.frequencyTable, path);
  writeString("Capture", "CaptureFile", state.captureFile, path);
  writeInt("Capture", "ScheduleEnabled", state.scheduleEnabled, path);
  writeInt("Capture", "ScheduleChannel", state.scheduleChannel, path);
  uint64_t start = state.scheduleStart, end = state.scheduleEnd;
  writeStruct("Capture", "ScheduleStart", &start, sizeof start, path);
  writeStruct("Capture", "ScheduleEnd", &end, sizeof end, path);
}

void loadChannels(ChannelList& channels, const char* path) {
  int stored = static_cast<int>(readInt("Channels", "NbChannels", 0, path));
  channels.add(new Channel("AV", 0));
  for (int i = 1; i <= stored && channels.count() < ChannelList::capacity; ++i) {
    char key[16], line[64];
    snprintf(key, sizeof key, "CH%i", i);
    readString("Channels", key, "0,NoName", line, sizeof line, path);
    Channel* channel = new Channel();
    channel->parseText(line);
    channels.add(channel);
  }
}

void saveChannels(const ChannelList& channels, const char* path) {
  writeInt("Channels", "NbChannels", channels.count() - 1, path);
  for (int i = 1; i < channels.count(); ++i) {
    char key[16], line[Channel::textSize];
    snprintf(key, sizeof key, "CH%i", i);
    channels.get(i)->formatText(line);
    writeString("Channels", key, line, path);
  }
}

}  // namespace platform_profile

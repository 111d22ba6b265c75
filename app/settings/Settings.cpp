#include "app/settings/Settings.h"

#include "app/state/AppState.h"
#include "app/settings/SettingsFile.h"

namespace {

namespace section {
constexpr const char* main = "Main";
constexpr const char* tv = "TV";
constexpr const char* capture = "Capture";
constexpr const char* misc = "Misc";
}  // namespace section

struct IntKey {
  const char* name;
  int32_t AppState::*field;
};

constexpr IntKey mainKeysRead[] = {
    {"OSD", &AppState::osdEnabled},          {"Time", &AppState::showTime},
    {"ExitCapture", &AppState::shutdownAfterSchedule},
    {"SettingsVisible", &AppState::panelVisible}, {"CapInfo", &AppState::showCaptureInfo},
    {"OnTop", &AppState::alwaysOnTop},       {"AutoNum", &AppState::autoNumber},
    {"FullScreen", &AppState::fullScreen},   {"TVX", &AppState::windowX},
    {"TVY", &AppState::windowY},             {"TVW", &AppState::windowWidth},
    {"TVH", &AppState::windowHeight},        {"SettingsX", &AppState::panelX},
    {"SettingsY", &AppState::panelY},        {"PictureX", &AppState::pictureDialogX},
    {"PictureY", &AppState::pictureDialogY},
};

constexpr IntKey mainKeysWritten[] = {
    {"OSD", &AppState::osdEnabled},          {"Time", &AppState::showTime},
    {"SettingsVisible", &AppState::panelVisible}, {"CapInfo", &AppState::showCaptureInfo},
    {"OnTop", &AppState::alwaysOnTop},       {"AutoNum", &AppState::autoNumber},
    {"ExitCapture", &AppState::shutdownAfterSchedule},
    {"FullScreen", &AppState::fullScreen},   {"TVX", &AppState::windowX},
    {"TVY", &AppState::windowY},             {"TVW", &AppState::windowWidth},
    {"TVH", &AppState::windowHeight},        {"SettingsX", &AppState::panelX},
    {"SettingsY", &AppState::panelY},        {"PictureX", &AppState::pictureDialogX},
    {"PictureY", &AppState::pictureDialogY},
};

// The levels are read later by start-up, with the hardware's present levels as defaults.
constexpr IntKey tvKeysRead[] = {
    {"Device", &AppState::captureDriver}, {"TunerType", &AppState::tunerType},
    {"HQ", &AppState::highQuality},       {"AltI2C", &AppState::altTunerAddress},
    {"Standard", &AppState::videoStandard}, {"CurrentChannel", &AppState::currentChannel},
    {"Hue", &AppState::hue},
};

constexpr IntKey tvKeysWritten[] = {
    {"Device", &AppState::captureDriver}, {"HQ", &AppState::highQuality},
    {"TunerType", &AppState::tunerType},  {"AltI2C", &AppState::altTunerAddress},
    {"Standard", &AppState::videoStandard}, {"CurrentChannel", &AppState::currentChannel},
    {"Volume", &AppState::volume},        {"LineVolume", &AppState::lineVolume},
    {"Brightness", &AppState::brightness}, {"Contrast", &AppState::contrast},
    {"Saturation", &AppState::saturation}, {"Hue", &AppState::hue},
};

constexpr IntKey captureKeys[] = {
    {"AudioFormat", &AppState::audioFormat}, {"CapAudio", &AppState::captureAudio},
    {"AVSync", &AppState::avSync},           {"Overlay", &AppState::overlay},
    {"FPS", &AppState::frameRate},           {"PreviewRate", &AppState::previewRate},
};

constexpr const char* captureFileKey = "CaptureFile";
constexpr const char* captureFileDefault = "C:\\Capture.avi";
constexpr uint32_t captureFileReadSize = 255;
constexpr const char* scheduleEnabledKey = "ScheduleEnabled";
constexpr const char* scheduleChannelKey = "ScheduleChannel";
constexpr const char* scheduleStartKey = "ScheduleStart";
constexpr const char* scheduleEndKey = "ScheduleEnd";
constexpr const char* codecKey = "Codec";
constexpr int32_t noCodec = -1;
// A stored 0 would stop recording and preview; it reads as the usual rates.
constexpr int32_t standardFrameRate = 25;
constexpr int32_t standardPreviewRate = 10;

template <size_t n>
void readInts(SettingsFile& file, AppState& state, const char* name, const IntKey (&keys)[n]) {
  for (const IntKey& key : keys) state.*key.field = file.readInt(name, key.name, state.*key.field);
}

template <size_t n>
void writeInts(SettingsFile& file, const AppState& state, const char* name, const IntKey (&keys)[n]) {
  for (const IntKey& key : keys) file.writeInt(name, key.name, state.*key.field);
}

// A refused time (wrong length or checksum) keeps the time it had: the bytes the platform's reader leaves in
// the buffer before it gives up are not a time.
void readTime(SettingsFile& file, const char* key, uint64_t& time) {
  uint64_t stored = time;
  if (file.readStruct(section::capture, key, &stored, sizeof stored)) time = stored;
}

}  // namespace

void loadSettings(AppState& state, const char* path) {
  SettingsFile* file = new SettingsFile(path);  // kept for the whole run
  state.settingsFile = file;
  readInts(*file, state, section::main, mainKeysRead);
  readInts(*file, state, section::tv, tvKeysRead);
  readInts(*file, state, section::capture, captureKeys);
  if (state.frameRate == 0) state.frameRate = standardFrameRate;
  if (state.previewRate == 0) state.previewRate = standardPreviewRate;
  file->readString(section::capture, captureFileKey, state.captureFile, captureFileReadSize, captureFileDefault);
  state.scheduleEnabled = file->readInt(section::capture, scheduleEnabledKey, state.scheduleEnabled);
  state.scheduleChannel = file->readInt(section::capture, scheduleChannelKey, state.scheduleChannel);
  readTime(*file, scheduleStartKey, state.scheduleStart);
  readTime(*file, scheduleEndKey, state.scheduleEnd);
  state.codecIndex = file->readInt(section::misc, codecKey, noCodec);
}

void saveSettings(AppState& state) {
  SettingsFile& file = *state.settingsFile;
  SettingsFile::Batch batch(file);
  writeInts(file, state, section::main, mainKeysWritten);
  writeInts(file, state, section::tv, tvKeysWritten);
  writeInts(file, state, section::capture, captureKeys);
  file.writeFormatted(section::capture, captureFileKey, "%s", state.captureFile);
  file.writeInt(section::capture, scheduleEnabledKey, state.scheduleEnabled);
  file.writeInt(section::capture, scheduleChannelKey, state.scheduleChannel);
  file.writeStruct(section::capture, scheduleStartKey, &state.scheduleStart, sizeof state.scheduleStart);
  file.writeStruct(section::capture, scheduleEndKey, &state.scheduleEnd, sizeof state.scheduleEnd);
}

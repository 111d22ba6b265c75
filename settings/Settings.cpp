/*
 * Carries settings between the program's state and its file by way of tables that pair a key with
 * a field. loadSettings comes first: it stores the file pointer that the later calls go through,
 * and many reads use the value already in the state as their default, so the state must be filled
 * with defaults beforehand. The sound and picture levels are read afterwards by calls of their
 * own, but saveSettings writes them together with the rest.
 */
#include "settings/Settings.h"

#include <cstring>

#include "base/AppState.h"
#include "settings/SettingsFile.h"

namespace {

namespace section {
constexpr const char* main = "Main";
constexpr const char* tv = "TV";
constexpr const char* capture = "Capture";
constexpr const char* misc = "Misc";
}  // namespace section

// A pointer to member lets one loop serve every listed field; it fits int32_t fields only, so text
// and times are handled by separate statements.
struct IntKey {
  const char* name;
  int32_t AppState::*field;
};

// The Main section in the order its keys are written, each with its place in the order they are read.
struct OrderedKey {
  IntKey key;
  size_t readPlace;
};

// Moving a row changes the order of writing; changing a place moves only the read. ExitCapture,
// for one, is written seventh but read third, at place 2.
constexpr OrderedKey mainKeys[] = {
    {{"OSD", &AppState::osdEnabled}, 0},           {{"Time", &AppState::showTime}, 1},
    {{"SettingsVisible", &AppState::panelVisible}, 3}, {{"CapInfo", &AppState::showCaptureInfo}, 4},
    {{"OnTop", &AppState::alwaysOnTop}, 5},        {{"AutoNum", &AppState::autoNumber}, 6},
    {{"ExitCapture", &AppState::shutdownAfterSchedule}, 2},
    {{"FullScreen", &AppState::fullScreen}, 7},    {{"TVX", &AppState::windowX}, 8},
    {{"TVY", &AppState::windowY}, 9},              {{"TVW", &AppState::windowWidth}, 10},
    {{"TVH", &AppState::windowHeight}, 11},        {{"SettingsX", &AppState::panelX}, 12},
    {{"SettingsY", &AppState::panelY}, 13},
};

// Every key has one place in the reading order, and every place one key.
template <size_t n>
constexpr bool readPlacesComplete(const OrderedKey (&keys)[n]) {
  // With n keys, exactly one holder for each of the n places leaves no key over. A key with a
  // place outside 0 to n - 1 would be skipped by readInReadingOrder.
  for (size_t place = 0; place < n; ++place) {
    size_t holders = 0;
    for (const OrderedKey& k : keys) holders += k.readPlace == place;
    if (holders != 1) return false;
  }
  return true;
}
static_assert(readPlacesComplete(mainKeys), "the Main section's reading order names each key once");

// The levels are read later by start-up, with the hardware's present levels as defaults.
constexpr IntKey tvKeysRead[] = {
    {"Device", &AppState::captureDriver}, {"TunerType", &AppState::tunerType},
    {"HQ", &AppState::highQuality},       {"AltI2C", &AppState::altTunerAddress},
    {"Standard", &AppState::videoStandard}, {"CurrentChannel", &AppState::currentChannel},
};

constexpr const char* volumeKey = "Volume";
constexpr const char* lineVolumeKey = "LineVolume";
constexpr const char* brightnessKey = "Brightness";
constexpr const char* contrastKey = "Contrast";
constexpr const char* saturationKey = "Saturation";

// The five levels stand here but not in tvKeysRead. A save before readSoundLevels and
// readPictureLevels have run writes whatever the state holds over the stored levels.
constexpr IntKey tvKeysWritten[] = {
    {"Device", &AppState::captureDriver}, {"HQ", &AppState::highQuality},
    {"TunerType", &AppState::tunerType},  {"AltI2C", &AppState::altTunerAddress},
    {"Standard", &AppState::videoStandard}, {"CurrentChannel", &AppState::currentChannel},
    {volumeKey, &AppState::volume},       {lineVolumeKey, &AppState::lineVolume},
    {brightnessKey, &AppState::brightness}, {contrastKey, &AppState::contrast},
    {saturationKey, &AppState::saturation},
};

constexpr IntKey captureKeys[] = {
    {"AudioFormat", &AppState::audioFormat}, {"CapAudio", &AppState::captureAudio},
    {"AVSync", &AppState::avSync},           {"Overlay", &AppState::overlay},
    {"FPS", &AppState::frameRate},           {"PreviewRate", &AppState::previewRate},
};

// Keys of the features beyond the original set, each after its section's keys. A file that never held one
// does not get it while it keeps its default, so such a file is written as before.
struct OptionalKey {
  const char* section;
  const char* name;
  int32_t AppState::*field;
  // Serves both as the read default and as the test for writing, so a changed value here alters
  // the meaning of files that lack the key.
  int32_t defaultValue;
};

constexpr OptionalKey optionalKeys[] = {
    {section::main, "Aspect", &AppState::aspect, 0},
    {section::main, "PictureX", &AppState::pictureDialogX, pictureDialogFirstX},
    {section::main, "PictureY", &AppState::pictureDialogY, pictureDialogFirstY},
    {section::main, "Deinterlace", &AppState::deinterlace, 0},
    {section::tv, "AVInput", &AppState::avInput, 0},
    {section::tv, "Hue", &AppState::hue, 0},
    {section::capture, "Recorder", &AppState::recorder, 0},
    {section::capture, "RecorderCodec", &AppState::recorderCodec, 0},
    {section::capture, "RecorderQuality", &AppState::recorderQuality, -1},
    {section::capture, "RecorderKeyFrames", &AppState::recorderKeyFrames, 0},
};

constexpr const char* captureFileKey = "CaptureFile";
constexpr const char* captureFileDefault = "C:\\Capture.avi";
// Passed as the buffer size in place of sizeof, so captureFile must have room for at least this
// many bytes.
constexpr uint32_t captureFileReadSize = 255;
constexpr const char* scheduleEnabledKey = "ScheduleEnabled";
constexpr const char* scheduleChannelKey = "ScheduleChannel";
constexpr const char* scheduleStartKey = "ScheduleStart";
constexpr const char* scheduleEndKey = "ScheduleEnd";
constexpr const char* guideFileKey = "GuideFile";
constexpr const char* codecKey = "Codec";
constexpr const char* frequencyTableKey = "FrequencyTable";
constexpr const char* noFrequencyTable = "None";
constexpr int32_t noCodec = -1;
constexpr const char* autoNameKey = "AutoName";
// Only 1 turns the option on; a missing key reads as -1 and counts as off, as does a stored 0.
constexpr int32_t autoNameUnset = -1, autoNameOn = 1;
// A stored 0 would stop recording and preview; it reads as the usual rates.
constexpr int32_t standardFrameRate = 25;
constexpr int32_t standardPreviewRate = 10;

template <size_t n>
void readInts(SettingsFile& file, AppState& state, const char* name, const IntKey (&keys)[n]) {
  // The field's present value is the default, so a missing key leaves the field unchanged.
  for (const IntKey& key : keys) state.*key.field = file.readInt(name, key.name, state.*key.field);
}

template <size_t n>
void readInReadingOrder(SettingsFile& file, AppState& state, const char* name, const OrderedKey (&keys)[n]) {
  // One pass over the table for each place finds the key that holds it; the array itself can stay
  // in writing order.
  for (size_t place = 0; place < n; ++place) {
    for (const OrderedKey& k : keys) {
      if (k.readPlace == place) state.*k.key.field = file.readInt(name, k.key.name, state.*k.key.field);
    }
  }
}

template <size_t n>
void writeInts(SettingsFile& file, const AppState& state, const char* name, const IntKey (&keys)[n]) {
  for (const IntKey& key : keys) file.writeInt(name, key.name, state.*key.field);
}

template <size_t n>
void writeInWritingOrder(SettingsFile& file, const AppState& state, const char* name, const OrderedKey (&keys)[n]) {
  for (const OrderedKey& k : keys) file.writeInt(name, k.key.name, state.*k.key.field);
}

void readOptionalKeys(SettingsFile& file, AppState& state) {
  // The default comes from the table here, not from the state: what the field held before is
  // overwritten even when the key is missing.
  for (const OptionalKey& key : optionalKeys) state.*key.field = file.readInt(key.section, key.name, key.defaultValue);
}

bool fileHolds(SettingsFile& file, const char* section, const char* key) {
  char text[2];
  return file.readString(section, key, text, sizeof text, "") > 0;
}

void writeOptionalKeys(SettingsFile& file, const AppState& state, const char* section) {
  // A key the file holds is written even at its default: if Hue was saved as 5 and is set back to
  // 0, skipping it would leave the 5 to be read next time.
  for (const OptionalKey& key : optionalKeys)
    if (std::strcmp(key.section, section) == 0 &&
        (state.*key.field != key.defaultValue || fileHolds(file, section, key.name)))
      file.writeInt(section, key.name, state.*key.field);
}

// A refused time (wrong length or checksum) keeps the time it had: the bytes the platform's reader leaves in
// the buffer before it gives up are not a time.
void readTime(SettingsFile& file, const char* key, uint64_t& time) {
  uint64_t stored = time;
  if (file.readStruct(section::capture, key, &stored, sizeof stored)) time = stored;
}

}  // namespace

void loadSettings(AppState& state, SettingsFile& settings) {
  SettingsFile* file = &settings;
  // The pointer is borrowed: settings must outlive every later call that goes through the state.
  state.settingsFile = file;
  readInReadingOrder(*file, state, section::main, mainKeys);
  readInts(*file, state, section::tv, tvKeysRead);
  file->readString(section::tv, frequencyTableKey, state.frequencyTable, sizeof state.frequencyTable,
                   noFrequencyTable);
  readInts(*file, state, section::capture, captureKeys);
  readOptionalKeys(*file, state);
  file->readString(section::main, guideFileKey, state.guideFile, sizeof state.guideFile, "");
  // Has to follow the reads of captureKeys. The replaced rate stays in the state, so the next save
  // writes 25 where the file had 0.
  if (state.frameRate == 0) state.frameRate = standardFrameRate;
  if (state.previewRate == 0) state.previewRate = standardPreviewRate;
  file->readString(section::capture, captureFileKey, state.captureFile, captureFileReadSize, captureFileDefault);
  state.scheduleEnabled = file->readInt(section::capture, scheduleEnabledKey, state.scheduleEnabled);
  state.scheduleChannel = file->readInt(section::capture, scheduleChannelKey, state.scheduleChannel);
  readTime(*file, scheduleStartKey, state.scheduleStart);
  readTime(*file, scheduleEndKey, state.scheduleEnd);
  // saveSettings writes nothing to the Misc section, so a save does not store codecIndex.
  state.codecIndex = file->readInt(section::misc, codecKey, noCodec);
}

// Needs loadSettings to have set settingsFile. The levels passed in count only for keys the file
// lacks, so a stored level wins over the present one.
void readSoundLevels(AppState& state, int32_t speakersNow, int32_t lineInNow) {
  state.volume = state.settingsFile->readInt(section::tv, volumeKey, speakersNow);
  state.lineVolume = state.settingsFile->readInt(section::tv, lineVolumeKey, lineInNow);
}

void readPictureLevels(AppState& state, int32_t brightnessNow, int32_t contrastNow, int32_t saturationNow) {
  state.brightness = state.settingsFile->readInt(section::tv, brightnessKey, brightnessNow);
  state.contrast = state.settingsFile->readInt(section::tv, contrastKey, contrastNow);
  state.saturation = state.settingsFile->readInt(section::tv, saturationKey, saturationNow);
}

bool autoNameAtStart(const AppState& state) {
  return state.settingsFile->readInt(section::misc, autoNameKey, autoNameUnset) == autoNameOn;
}

void saveSettings(AppState& state) {
  SettingsFile& file = *state.settingsFile;
  // Lives until the function returns, so it spans every write below; it has to be made before the
  // first one.
  SettingsFile::Batch batch(file);
  writeInWritingOrder(file, state, section::main, mainKeys);
  writeOptionalKeys(file, state, section::main);
  // A cleared guide name is still written when the file has one, or the old name would come back
  // at the next load.
  if (state.guideFile[0] || fileHolds(file, section::main, guideFileKey))
    file.writeString(section::main, guideFileKey, state.guideFile);
  writeInts(file, state, section::tv, tvKeysWritten);
  // The plan's name only once a plan was chosen or the file named one: a file of a program that never
  // used a plan stays as it was.
  if (std::strcmp(state.frequencyTable, noFrequencyTable) != 0 || fileHolds(file, section::tv, frequencyTableKey))
    file.writeFormatted(section::tv, frequencyTableKey, "%s", state.frequencyTable);
  writeOptionalKeys(file, state, section::tv);
  writeInts(file, state, section::capture, captureKeys);
  // The path is an argument, not the format, so a percent sign in it is plain text.
  file.writeFormatted(section::capture, captureFileKey, "%s", state.captureFile);
  file.writeInt(section::capture, scheduleEnabledKey, state.scheduleEnabled);
  file.writeInt(section::capture, scheduleChannelKey, state.scheduleChannel);
  file.writeStruct(section::capture, scheduleStartKey, &state.scheduleStart, sizeof state.scheduleStart);
  file.writeStruct(section::capture, scheduleEndKey, &state.scheduleEnd, sizeof state.scheduleEnd);
  writeOptionalKeys(file, state, section::capture);
}

// Moving the settings between the settings file and the application state: read once at start-up,
// before any window exists, and written once at a normal exit. Every key of the file is read and written
// here, and nowhere else.
#pragma once

#include <cstdint>

struct AppState;
class SettingsFile;

// Keeps file in state.settingsFile and reads the keys whose defaults do not come from the hardware; each
// key's default is the field's value. The file must outlive every use of the state's settings.
void loadSettings(AppState& state, SettingsFile& file);
// The sound and picture levels, with the levels the mixer and the decoder have now as defaults.
void readSoundLevels(AppState& state, int32_t speakersNow, int32_t lineInNow);
void readPictureLevels(AppState& state, int32_t brightnessNow, int32_t contrastNow, int32_t saturationNow);
// The "Misc" section's AutoName is exactly 1: the capture file gets a name from the date at every start.
bool autoNameAtStart(const AppState& state);
// Writes every setting from state in one rewrite of the file. The "Misc" section is never written.
void saveSettings(AppState& state);

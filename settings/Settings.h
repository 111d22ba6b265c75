// Moving the settings between the settings file and the application state: read once at start-up,
// before any window exists, and written once at a normal exit.
#pragma once

struct AppState;

// Creates the settings file on path (the program passes ".\\Zelo.ini"), keeps it in state.settingsFile and
// reads the keys whose defaults do not come from the hardware; each key's default is the field's value.
void loadSettings(AppState& state, const char* path);
// Writes every setting from state in one rewrite of the file. The "Misc" section is never written.
void saveSettings(AppState& state);

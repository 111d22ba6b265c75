// The Recorder submenu: the capture driver's recorder (AVI 1.0, the default) or the program's own
// (AVI 2.0), and the compressor of the program's recorder, chosen with the system's dialog.
#pragma once

#include <cstdint>

#include <windows.h>

// The menu's mark as the setting Recorder says; a stored value out of range is the driver's.
void markRecorder();
// The user's choice: stored and marked, and said on the picture; a running recording keeps its recorder.
void chooseRecorder(int32_t setting);
// The system's compressor dialog for the driver's present format; the choice is kept in the settings.
void chooseRecorderCompressor(HWND owner);

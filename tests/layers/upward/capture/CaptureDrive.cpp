// A portable rule that reaches for the platform's own header and for the shell's part of its subsystem.
#include <windows.h>

#include "capture/win32/CaptureWindow.h"

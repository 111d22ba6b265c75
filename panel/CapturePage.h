// The Capture page: recording, the capture file and the driver's dialogs.
#pragma once

#include <windows.h>

INT_PTR CALLBACK capturePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The Capture page's switches, also applied by start-up without toggling.
void setCaptureAudio(bool toggle);
void setShowCaptureInfo(bool toggle);
void setAutoNumbering(bool toggle);

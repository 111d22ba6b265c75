// The Misc page: the on-screen display, the clock and the picture mode.
#pragma once

#include <windows.h>

INT_PTR CALLBACK miscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The Misc page's switches, also applied by start-up without toggling.
void setOsd(bool toggle);
void setShowTime(bool toggle);
void usePreview();
void useOverlay();

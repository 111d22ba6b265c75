// The Misc page: the on-screen display, the clock and the picture mode.
#pragma once

#include <windows.h>

INT_PTR CALLBACK miscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The Misc page's switches, also applied by start-up without toggling, before the page exists.
void setOsd(bool toggle);
void setShowTime(bool toggle);
// The preview at the rate the page's field holds; startPreview at the rate in the settings.
void usePreview();
void startPreview();
void useOverlay();
// The "Preview at" field's number into the settings, even when it was never applied (0 for other text).
void collectMiscPageValues();
// The page's window, for the message loop's accelerator table; null before the panel is made.
HWND miscPageWindow();

// Without a capture driver there is no picture to show: the capture window is put away and the main
// window says why in its own client area.
#pragma once

#include <windows.h>

// Hides the capture window, which would only paint black, and has the main window show the notice.
void showNoDriverNotice();
bool noDriverNoticeShown();
// The main window's paint while the notice is shown: the text centred on the class's black background.
void paintNoDriverNotice(HWND window);

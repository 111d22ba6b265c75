// The control panel's sheet window, as the sheet's maker leaves it for everything else in the panel and
// for the message loop.
#pragma once

#include <windows.h>

void setPanelWindow(HWND sheet);
// Null before the sheet is made and after it is destroyed.
HWND panelWindow();

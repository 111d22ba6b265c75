// The control panel: the modeless sheet with its four pages.
#pragma once

#include <windows.h>

// Builds the sheet hidden, 355 pixels high, at the stored corner, and stores the page windows.
void createControlPanel(HINSTANCE instance);
// Gives window the outer height, keeping its width, position and place in the z-order.
void setWindowHeight(HWND window, int height);

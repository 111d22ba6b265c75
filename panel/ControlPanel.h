// The control panel: the modeless sheet with its four pages.
#pragma once

#include <windows.h>

// Builds the sheet hidden, 355 pixels high, at the stored corner, with every page made; false when the
// platform would not make it.
bool createControlPanel(HINSTANCE instance);
// Destroys the sheet and its pages, which let go of everything they gave the lower layers.
void destroyControlPanel();
// The values that live in the panel's fields and its place, into the settings, as the exit keeps them.
void collectPanelValues();
// Gives window the outer height, keeping its width, position and place in the z-order.
void setWindowHeight(HWND window, int height);

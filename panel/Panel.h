// The control panel: the modeless sheet with its four pages, its visibility, and the About box.
#pragma once

#include <windows.h>

// Builds the sheet hidden, 355 pixels high, at the stored corner, and stores the page windows.
void createControlPanel(HINSTANCE instance);
// Gives window the outer height, keeping its width, position and place in the z-order.
void setWindowHeight(HWND window, int height);
// With toggle set, inverts panelVisible; then shows or hides the panel with its menu mark and cursor.
void setPanelVisible(bool toggle);

INT_PTR CALLBACK capturePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK tvPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK miscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK aboutProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

// The Misc page's switches, also applied by start-up without toggling.
void setOsd(bool toggle);
void setShowTime(bool toggle);
void usePreview();
void useOverlay();

// The main video window: a borderless, resizable popup covered by the capture window, kept at 4:3 and on
// the screen, answering the keys, the mouse, the popup menus and the commands.
#pragma once

#include <windows.h>

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Loads the popup menu and greys the zoom items whose picture would not fit the screen.
void buildMainMenu();
// The zoom items again for the window's shape: the 16:9 aspects' steps are a third wider, so they are greyed
// by that width and the full-size item names the size it gives.
void shapeZoomItems(bool wideWindow);
void setAlwaysOnTop(bool toggle);
void zoomTo(double percent);
// The driver's modal dialogs, with the mouse cursor shown while they are open.
void showSourceDialog();
void showFormatDialog();
void showCompressionDialog();

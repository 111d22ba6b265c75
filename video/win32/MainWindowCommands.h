// The commands of the main window's menus and accelerators, and the popup menus at the cursor.
#pragma once

#include <windows.h>

void onCommand(int command);
// Opens menu at the cursor, owned by the main window, with the cursor shown while it is open.
void openPopupMenu(HMENU menu);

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

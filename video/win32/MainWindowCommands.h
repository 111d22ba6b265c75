// The commands of the main window's menus and accelerators, and the popup menus at the cursor.
#pragma once

#include <windows.h>

void onCommand(int command);

void setAlwaysOnTop(bool toggle);
void zoomTo(double percent);
// The driver's modal dialogs, with the mouse cursor shown while they are open.
void showSourceDialog();
void showFormatDialog();
void showCompressionDialog();

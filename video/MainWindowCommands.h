// The commands of the main window's menus and accelerators, and the popup menus at the cursor.
#pragma once

#include <windows.h>

void onCommand(int command);
// Opens menu at the cursor, owned by the main window, with the cursor shown while it is open.
void openPopupMenu(HMENU menu);
// The Capture Size command's own size change keeps atCaptureSize.
void markCaptureSizeKept();

// The Record button's face: its text and its icon, "Record" with icon 108 when idle, "Stop" with 107 while
// recording.
#pragma once

#include <windows.h>
#include <commctrl.h>

// Sets the button's text and icon. The version 6 button keeps a private copy of every image that
// BM_SETIMAGE hands it (and Wine's never frees the one it replaces), so the icon goes in as an image list
// made once per icon, which the button only refers to; a button without image lists gets the shared icon.
void showRecordButton(HWND page, int control, const char* text, int icon);
// The image list that holds the icon, made on first use and kept for the run.
HIMAGELIST recordButtonImages(int icon);

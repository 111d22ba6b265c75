// The Capture page: recording, the capture file and the driver's dialogs.
#pragma once

#include <windows.h>

INT_PTR CALLBACK capturePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The Capture page's switches, also applied by start-up without toggling.
void setCaptureAudio(bool toggle);
void setShowCaptureInfo(bool toggle);
void setAutoNumbering(bool toggle);
// Gives the capture file name the page's Capture File field, which shows the name from now on.
void attachCaptureFileField();
// The AV Sync box marked as the setting is.
void showAvSync();
// The values that the page's fields hold, into the settings: the frame rate (0 for text that is not a
// number) and the AV Sync box.
void collectCapturePageValues();
// The page's window, for the message loop's accelerator table; null before the panel is made.
HWND capturePageWindow();
// Posts one of the page's commands to it, as its accelerator table or a button would.
void postCapturePageCommand(int command);

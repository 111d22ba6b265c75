// The picture dialog: a small modeless window with a trackbar for each of the four picture levels, each
// with its value beside it, and Reset to the card's power-on levels. It changes the levels through the
// same path as the keys and follows them while both are used; it remembers its place.
#pragma once

#include <windows.h>

// Opens the dialog, or brings it to the front when it is open.
void showPictureDialog();
// The trackbars and values show the levels as they are now (nothing when the dialog is closed).
void refreshPictureDialog();
// The open dialog, for the message loop's dialog navigation; nullptr when closed.
HWND pictureDialog();
// The open dialog's place into the state, for the settings.
void collectPictureDialogPlace();

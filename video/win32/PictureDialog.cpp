/*
 * Runs a single modeless dialog whose rows tie an entry of the level table to a trackbar and a
 * value field. A trackbar move goes to setPictureLevel, which calls back into
 * refreshPictureDialog, so the controls end on the bounded level, whoever changed it. The stored
 * window handle doubles as the open flag; it and the callback are cleared together when the window
 * is destroyed.
 */
#include "video/win32/PictureDialog.h"

#include <commctrl.h>

#include "base/AppState.h"
#include "base/win32/Controls.h"
#include "res/resource.h"
#include "video/win32/PictureAdjust.h"
#include "video/PictureLevels.h"

namespace {

constexpr int pageSize = 16;

struct LevelControls {
  int level;  // index into the picture-level table
  int trackbar, value;
};

constexpr LevelControls rows[] = {
    {video::brightnessLevel, IDC_PICTURE_BRIGHTNESS, IDC_PICTURE_BRIGHTNESS_VALUE},
    {video::contrastLevel, IDC_PICTURE_CONTRAST, IDC_PICTURE_CONTRAST_VALUE},
    {video::saturationLevel, IDC_PICTURE_SATURATION, IDC_PICTURE_SATURATION_VALUE},
    {video::hueLevel, IDC_PICTURE_HUE, IDC_PICTURE_HUE_VALUE},
};

HWND dialog = nullptr;
bool updating = false;  // the dialog's own trackbar moves are not the user's

void rememberPlace(HWND window) {
  RECT r;
  if (!GetWindowRect(window, &r)) return;
  app.pictureDialogX = r.left;
  app.pictureDialogY = r.top;
}

// A stored place off the screen (another monitor set-up, a hand edit) comes back onto it.
void placeOnScreen(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  int width = r.right - r.left, height = r.bottom - r.top;
  int x = app.pictureDialogX, y = app.pictureDialogY;
  // The far edges come first and zero last: on a screen 1024 wide, a 300 wide dialog stored at
  // 1500 moves to 724, while one wider than the screen gets a negative x and then 0, which keeps
  // its left edge in view.
  if (x > app.screenWidth - width) x = app.screenWidth - width;
  if (y > app.screenHeight - height) y = app.screenHeight - height;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void showLevels(HWND box) {
  updating = true;
  for (const LevelControls& row : rows) {
    int32_t value = app.*video::pictureLevels[row.level].level;
    SendDlgItemMessageA(box, row.trackbar, TBM_SETPOS, TRUE, value);
    setSignedField(box, row.value, value);
  }
  updating = false;
}

void initialise(HWND box) {
  for (const LevelControls& row : rows) {
    const video::PictureLevel& level = video::pictureLevels[row.level];
    SendDlgItemMessageA(box, row.trackbar, TBM_SETRANGEMIN, FALSE, level.lowest);
    SendDlgItemMessageA(box, row.trackbar, TBM_SETRANGEMAX, FALSE, level.highest);
    SendDlgItemMessageA(box, row.trackbar, TBM_SETPAGESIZE, 0, pageSize);
  }
  // The ranges must be set before this, as a trackbar cuts a position to its range, 0 to 100 by
  // default.
  showLevels(box);
  placeOnScreen(box);
}

void onTrackbar(HWND trackbar) {
  if (updating) return;
  int id = GetDlgCtrlID(trackbar);
  for (const LevelControls& row : rows) {
    if (row.trackbar != id) continue;
    // Asked of the control, because the scroll message carries a position only while the thumb is
    // dragged.
    int32_t position = static_cast<int32_t>(SendMessageA(trackbar, TBM_GETPOS, 0, 0));
    const video::PictureLevel& level = video::pictureLevels[row.level];
    // Scroll messages can repeat a position, as at the end of a drag; an equal one would only
    // announce the level again.
    if (position != app.*level.level) setPictureLevel(level, position);
  }
}

void closeDialog(HWND box) {
  // The place has to be read while the window still exists.
  rememberPlace(box);
  DestroyWindow(box);
}

INT_PTR CALLBACK pictureDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(box);
      return TRUE;
    case WM_HSCROLL:
      if (lParam) onTrackbar(reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_PICTURE_RESET: resetPictureLevels(); break;
        case IDCANCEL: closeDialog(box); break;
      }
      return TRUE;
    case WM_CLOSE:
      closeDialog(box);
      return TRUE;
    case WM_DESTROY:
      // Cleared here and not in closeDialog, because the dialog is also destroyed along with the
      // main window.
      setLevelsShown(nullptr);
      dialog = nullptr;
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void showPictureDialog() {
  if (dialog) {
    SetForegroundWindow(dialog);
    return;
  }
  // WM_INITDIALOG runs inside this call, while dialog is still null, so initialise works on the
  // handle it is given.
  dialog = CreateDialogParamA(app.instance, MAKEINTRESOURCEA(IDD_PICTURE), app.mainWindow, pictureDialogProc, 0);
  if (!dialog) return;
  setLevelsShown(refreshPictureDialog);
  ShowWindow(dialog, SW_SHOW);
}

void refreshPictureDialog() {
  if (dialog) showLevels(dialog);
}

HWND pictureDialog() { return dialog; }

void collectPictureDialogPlace() {
  if (dialog) rememberPlace(dialog);
}

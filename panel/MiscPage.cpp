#include "panel/MiscPage.h"

#include "base/AppState.h"
#include "base/win32/Controls.h"
#include "capture/win32/CaptureWindow.h"
#include "res/resource.h"
#include "osd/win32/OnScreenDisplay.h"

namespace {

HWND miscPage;

}  // namespace

void setOsd(bool toggle) {
  if (toggle) app.osdEnabled = !app.osdEnabled;
  setChecked(miscPage, IDC_MISC_OSD, app.osdEnabled != 0);
  if (app.osdEnabled) osd::enable();
  else osd::disable();
}

void setShowTime(bool toggle) {
  if (toggle) app.showTime = !app.showTime;
  setChecked(miscPage, IDC_MISC_SHOW_TIME, app.showTime != 0);
  osd::setClockMode(app.showTime);
}

namespace {

void markPictureMode(HWND page) {
  setChecked(page, IDC_MISC_OVERLAY, app.overlay != 0);
  setChecked(page, IDC_MISC_PREVIEW, app.overlay == 0);
}

// The page shows the switches as start-up left them, which may have applied them before the page existed.
void initialise(HWND page) {
  miscPage = page;
  setUnsignedField(page, IDC_MISC_PREVIEW_RATE, static_cast<UINT>(app.previewRate));
  setChecked(page, IDC_MISC_OSD, app.osdEnabled != 0);
  setChecked(page, IDC_MISC_SHOW_TIME, app.showTime != 0);
  markPictureMode(page);
}

}  // namespace

void startPreview() {
  app.overlay = 0;
  markPictureMode(miscPage);
  app.captureWindow->setPreviewRate(app.previewRate);
  app.captureWindow->showPreview();
}

void usePreview() {
  app.previewRate = static_cast<int32_t>(unsignedField(miscPage, IDC_MISC_PREVIEW_RATE));
  startPreview();
}

void useOverlay() {
  app.overlay = 1;
  markPictureMode(miscPage);
  app.captureWindow->showOverlay();
}

void collectMiscPageValues() {
  app.previewRate = static_cast<int32_t>(unsignedField(miscPage, IDC_MISC_PREVIEW_RATE));
}

HWND miscPageWindow() { return miscPage; }

INT_PTR CALLBACK miscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(page);
      return TRUE;
    case WM_DESTROY:
      miscPage = nullptr;
      return TRUE;
    case WM_COMMAND:
      // Typing in the rate field changes nothing until "Preview at" is clicked.
      switch (LOWORD(wParam)) {
        case IDC_MISC_OSD: setOsd(true); break;
        case IDC_MISC_PREVIEW: usePreview(); break;
        case IDC_MISC_OVERLAY: useOverlay(); break;
        case IDC_MISC_SHOW_TIME: setShowTime(true); break;
      }
      return TRUE;
  }
  return FALSE;
}

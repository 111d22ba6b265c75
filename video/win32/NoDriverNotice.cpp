/*
 * Swaps the picture for a line of text in the main window: a flag records the state and a full
 * repaint brings the text up.
 */
#include "video/win32/NoDriverNotice.h"

#include "base/AppState.h"
#include "capture/win32/CaptureWindow.h"
#include "platform/win32/OwnedHandles.h"

namespace {

constexpr COLORREF noticeColour = RGB(192, 192, 192);

bool shown;  // set once at start-up, on the interface thread

}  // namespace

void showNoDriverNotice() {
  shown = true;
  ShowWindow(app.videoWindow, SW_HIDE);
  // TRUE erases the background first, so the transparent text is not drawn over an old picture.
  InvalidateRect(app.mainWindow, nullptr, TRUE);
}

bool noDriverNoticeShown() { return shown; }

void paintNoDriverNotice(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  {
    win::SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, noticeColour);
    DrawTextA(dc, noCaptureDriverText, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(window, &paint);
}

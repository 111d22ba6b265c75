#include "app/MessageLoop.h"

#include "base/AppState.h"
#include "panel/CapturePage.h"
#include "panel/ControlPanel.h"
#include "panel/PanelWindow.h"
#include "panel/MiscPage.h"
#include "video/win32/PictureDialog.h"

namespace {

bool translateAccelerator(HWND target, HACCEL table, MSG& message) {
  if (!TranslateAcceleratorA(target, table, &message)) return false;
  // Wine's default window procedure counts an Alt key released after an Alt+letter accelerator as Alt
  // pressed alone, when it never saw the letter, and opens the system menu of whichever window has the
  // focus by then; in that menu's loop a later quit message is lost. Showing it the letter prevents that.
  if (message.message == WM_SYSKEYDOWN)
    DefWindowProcA(message.hwnd, message.message, message.wParam, message.lParam);
  return true;
}

}  // namespace

// Every message passes the three accelerator tables and the dialog navigation of the panel and of the
// picture dialog, in that order, so each table works whichever of the program's windows has the focus.
int runMessageLoop() {
  MSG message;
  for (;;) {
    BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) break;
    if (got == -1) continue;  // an error result is taken like a message and the loop goes on
    if (translateAccelerator(app.mainWindow, app.mainAccelerators, message)) continue;
    if (translateAccelerator(capturePageWindow(), app.captureAccelerators, message)) continue;
    if (translateAccelerator(miscPageWindow(), app.miscAccelerators, message)) continue;
    if (HWND panel = panelWindow(); panel && IsDialogMessageA(panel, &message)) continue;
    if (HWND picture = pictureDialog(); picture && IsDialogMessageA(picture, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

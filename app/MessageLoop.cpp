#include "app/AppState.h"
#include "app/Shell.h"

// Every message passes the three accelerator tables and the panel's dialog navigation, in that order, so
// each table works whichever of the program's windows has the focus.
int runMessageLoop() {
  MSG message;
  for (;;) {
    BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) break;
    if (got == -1) continue;  // an error result is taken like a message and the loop goes on
    if (TranslateAcceleratorA(app.mainWindow, app.mainAccelerators, &message)) continue;
    if (TranslateAcceleratorA(app.capturePage, app.captureAccelerators, &message)) continue;
    if (TranslateAcceleratorA(app.miscPage, app.miscAccelerators, &message)) continue;
    if (app.panel && IsDialogMessageA(app.panel, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

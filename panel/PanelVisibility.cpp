#include "panel/PanelVisibility.h"

#include <windows.h>

#include "base/AppState.h"
#include "res/resource.h"

void setPanelVisible(bool toggle) {
  if (toggle) app.panelVisible = !app.panelVisible;
  if (app.panelVisible) {
    CheckMenuItem(app.mainMenu, IDM_CONTROL_PANEL, MF_BYCOMMAND | MF_CHECKED);
    ShowWindow(app.panel, SW_SHOW);
    SetForegroundWindow(app.panel);
    ShowCursor(TRUE);
  } else {
    CheckMenuItem(app.mainMenu, IDM_CONTROL_PANEL, MF_BYCOMMAND | MF_UNCHECKED);
    ShowWindow(app.panel, SW_HIDE);
    ShowCursor(FALSE);
  }
}

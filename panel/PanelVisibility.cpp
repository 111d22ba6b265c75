#include "panel/PanelVisibility.h"

#include <windows.h>

#include "base/AppState.h"
#include "panel/PanelWindow.h"
#include "res/resource.h"

void setPanelVisible(bool toggle) {
  if (toggle) app.panelVisible = !app.panelVisible;
  if (app.panelVisible) {
    CheckMenuItem(app.mainMenu, IDM_CONTROL_PANEL, MF_BYCOMMAND | MF_CHECKED);
    ShowWindow(panelWindow(), SW_SHOW);
    SetForegroundWindow(panelWindow());
    ShowCursor(TRUE);
  } else {
    CheckMenuItem(app.mainMenu, IDM_CONTROL_PANEL, MF_BYCOMMAND | MF_UNCHECKED);
    ShowWindow(panelWindow(), SW_HIDE);
    ShowCursor(FALSE);
  }
}

void showPanelWindow(bool shown) {
  if (HWND panel = panelWindow()) ShowWindow(panel, shown ? SW_SHOW : SW_HIDE);
}

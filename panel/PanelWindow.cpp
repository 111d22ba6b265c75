#include "panel/PanelWindow.h"

namespace {

HWND panel;

}  // namespace

void setPanelWindow(HWND sheet) { panel = sheet; }

HWND panelWindow() { return panel; }

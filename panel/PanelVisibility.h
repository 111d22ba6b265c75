// Showing and hiding the control panel.
#pragma once

// With toggle set, inverts panelVisible; then shows or hides the panel with its menu mark and cursor.
void setPanelVisible(bool toggle);
// Shows or hides the panel's window alone, as a recording does for its length: the setting, the menu's
// mark and the cursor stay as they are.
void showPanelWindow(bool shown);

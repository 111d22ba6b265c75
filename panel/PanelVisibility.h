// Showing and hiding the control panel.
#pragma once

// With toggle set, inverts panelVisible; then shows or hides the panel with its menu mark and cursor.
void setPanelVisible(bool toggle);

// The main popup menu: loaded from the resources once, with the zoom items shaped for the window and the
// recording's Start and Stop items offered in turn. It owns the menu, which app.mainMenu names while it
// exists.
#pragma once

#include <windows.h>

#include "capture/win32/RecordingView.h"

class MainMenu : public RecordingView {
 public:
  // Loads the popup menu and greys the zoom items whose picture would not fit the screen.
  MainMenu();
  ~MainMenu() override;
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;

  // Start Capture while idle, Stop Capture while recording.
  void showRecording(bool running) override;

 private:
  HMENU resource_ = nullptr;  // the menu bar of the resource; the popup is its first submenu
};

// Opens menu at the cursor, owned by the main window, with the cursor shown while it is open.
void openPopupMenu(HMENU menu);
// Modal work (a popup menu, a driver dialog) with the pointer shown while it lasts, even in full screen.
template <typename Work>
void withCursorShown(Work work) {
  ShowCursor(TRUE);
  work();
  ShowCursor(FALSE);
}
// The zoom items again for the window's shape: the 16:9 aspects' steps are a third wider, so they are greyed
// by that width and the full-size item names the size it gives.
void shapeZoomItems(bool wideWindow);

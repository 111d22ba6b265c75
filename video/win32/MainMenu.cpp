#include "video/win32/MainMenu.h"

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "capture/CaptureGeometry.h"
#include "capture/PictureShape.h"
#include "capture/win32/CaptureWindow.h"
#include "res/resource.h"
#include "video/ZoomMenuItems.h"

namespace {

constexpr double fullSizePercent = 100;


}  // namespace

void openPopupMenu(HMENU menu) {
  POINT cursor;
  GetCursorPos(&cursor);
  withCursorShown([&] { TrackPopupMenu(menu, 0, cursor.x, cursor.y, 0, app.mainWindow, nullptr); });
}

MainMenu::MainMenu() {
  resource_ = LoadMenuA(app.instance, MAKEINTRESOURCEA(IDR_MAIN_MENU));
  app.mainMenu = GetSubMenu(resource_, 0);
  for (int command : video::greyedZoomItems(app.screenWidth, app.captureWindow->hasOverlay() != 0))
    EnableMenuItem(app.mainMenu, command, MF_BYCOMMAND | MF_GRAYED);
}

MainMenu::~MainMenu() {
  app.mainMenu = nullptr;
  DestroyMenu(resource_);  // with its submenus
}

void MainMenu::showRecording(bool running) {
  EnableMenuItem(app.mainMenu, running ? IDM_STOP_CAPTURE : IDM_START_CAPTURE, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(app.mainMenu, running ? IDM_START_CAPTURE : IDM_STOP_CAPTURE, MF_BYCOMMAND | MF_GRAYED);
}

void shapeZoomItems(bool wideWindow) {
  const std::set<int> greyed =
      video::greyedZoomItems(app.screenWidth, app.captureWindow->hasOverlay() != 0, wideWindow);
  for (int command : video::zoomMenuItems())
    EnableMenuItem(app.mainMenu, command, MF_BYCOMMAND | (greyed.count(command) ? MF_GRAYED : MF_ENABLED));
  const capture::Aspect shape = wideWindow ? capture::Aspect::wide : capture::Aspect::fourThree;
  const capture::Size full = capture::shapedForWindow(shape, capture::zoomed(fullSizePercent));
  Text label = formatText("100 %%  (%i x %i)  \bF4", full.width, full.height);
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STRING;
  item.dwTypeData = label.chars;
  SetMenuItemInfoA(app.mainMenu, IDM_ZOOM_100, FALSE, &item);
}

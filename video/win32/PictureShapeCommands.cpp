#include "video/win32/PictureShapeCommands.h"

#include <windows.h>

#include "base/AppState.h"
#include "capture/win32/CaptureWindow.h"
#include "res/resource.h"
#include "video/win32/MainMenu.h"
#include "osd/win32/OnScreenDisplay.h"

namespace {

capture::Aspect current() { return capture::aspectFromSetting(app.aspect); }

// The same rule as dragging the bottom edge: the height stays, the width follows the new shape.
void reshapeWindow() {
  RECT outer;
  GetWindowRect(app.mainWindow, &outer);
  video::Rect shaped = video::keepAspectWhileSizing(
      video::sizingEdge::bottom, {outer.left, outer.top, outer.right, outer.bottom}, currentWindowRatio());
  SetWindowPos(app.mainWindow, nullptr, 0, 0, shaped.right - shaped.left, shaped.bottom - shaped.top,
               SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

const video::SizingRatio& currentWindowRatio() {
  return capture::windowIsWide(current()) ? video::sixteenNine : video::fourThree;
}

void markAspect() {
  app.aspect = static_cast<int32_t>(current());
  CheckMenuRadioItem(app.mainMenu, IDM_ASPECT_4_3, IDM_ASPECT_16_9_ZOOM, IDM_ASPECT_FIRST + app.aspect,
                     MF_BYCOMMAND);
  if (capture::windowIsWide(current()) && app.captureWindow) shapeZoomItems(true);
}

void setAspect(capture::Aspect aspect) {
  const bool shapeChanges = capture::windowIsWide(aspect) != capture::windowIsWide(current());
  app.aspect = static_cast<int32_t>(aspect);
  markAspect();
  // Full screen keeps the screen, and 16:9 and 16:9 Zoom share the window's shape: the window stays as it
  // is and only the picture takes the new place inside it.
  if (shapeChanges) shapeZoomItems(capture::windowIsWide(aspect));
  if (shapeChanges && !app.fullScreen) reshapeWindow();
  app.captureWindow->fitToMain();
  osd::updateFont();
  // The picture's repaint after the new shape would wipe a text drawn before it.
  RedrawWindow(app.mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  osd::show("Aspect : %s", capture::aspectName(aspect));
}

void stepAspect() { setAspect(capture::nextAspect(current())); }

/*
 * Checks where the controller puts the main and capture windows, reading their rectangles, styles,
 * menu marks and cursor counter back from Windows. Each case builds its own Program, calls one or
 * more controller operations and compares the result with sizes worked out beforehand or with what
 * was read before the call. The picture is measured in client coordinates and the main window in
 * screen coordinates. The cursor counter is compared with its value at the start.
 */
#include <gtest/gtest.h>

#include "base/AppState.h"
#include "res/resource.h"
#include "tests/win32/capture/CaptureTestSupport.h"

namespace {

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The capture window's rectangle in the main window's client coordinates.
RECT childRect(HWND child) {
  RECT r = windowRect(child);
  // GetWindowRect answers in screen coordinates. The count of 2 converts both corners, a RECT
  // being laid out as two points.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

// The display counter as ShowCursor keeps it, read without changing it.
int cursorCounter() {
  // ShowCursor returns the counter after its change, so raising and then lowering it returns the
  // value it began with: from 0 the calls give 1 and then 0.
  ShowCursor(TRUE);
  return ShowCursor(FALSE);
}

bool menuChecked(HMENU menu, UINT item) {
  return (GetMenuState(menu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void sizeClientTo(HWND window, int w, int h) {
  RECT r{0, 0, w, h};
  // Widens the client size by the frame of the window's present style, without a menu bar. Left
  // and top turn negative, so the outer size is taken from the differences.
  AdjustWindowRect(&r, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE);
  SetWindowPos(window, nullptr, 0, 0, width(r), height(r), SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

TEST(CaptureGeometry, PictureFitsOnePixelInsideTheClientArea) {
  test::Program program;
  sizeClientTo(program.mainWindow, 320, 240);
  program.controller->fitToMain();
  RECT r = childRect(program.captureWindow);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  // One less than the client area each way: 320 by 240 gives 319 by 239.
  EXPECT_EQ(width(r), 319);
  EXPECT_EQ(height(r), 239);
}

// The window keeps its place and grows by exactly the frame its style needs around the picture.
TEST(CaptureGeometry, ZoomSizesThePictureAndFitsTheWindowAroundIt) {
  test::Program program;
  RECT before = windowRect(program.mainWindow);
  // The sizes are percentages of 768 by 576 with the fraction cut off: 10 percent is 76.8 by 57.6
  // and becomes 76 by 57.
  struct Case {
    double percent;
    int w, h;
  } cases[] = {{10, 76, 57}, {25, 192, 144}, {50, 384, 288}, {75, 576, 432}, {100, 768, 576},
               {150, 1152, 864}, {200, 1536, 1152}};
  for (const Case& c : cases) {
    program.controller->zoom(c.percent);
    RECT picture = childRect(program.captureWindow);
    EXPECT_EQ(width(picture), c.w) << c.percent;
    EXPECT_EQ(height(picture), c.h) << c.percent;
    if (c.w > 768) continue;  // a sizing border keeps a window within the screen
    RECT expected{0, 0, c.w, c.h};
    AdjustWindowRect(&expected, static_cast<DWORD>(GetWindowLongA(program.mainWindow, GWL_STYLE)), FALSE);
    RECT outer = windowRect(program.mainWindow);
    EXPECT_EQ(outer.left, before.left) << c.percent;
    EXPECT_EQ(outer.top, before.top) << c.percent;
    EXPECT_EQ(width(outer), width(expected)) << c.percent;
    EXPECT_EQ(height(outer), height(expected)) << c.percent;
  }
}

TEST(CaptureGeometry, SizeToCaptureTakesThePictureSizeOfTheDriver) {
  test::Program program;  // the stand-in reports 384 x 288
  program.controller->sizeToCapture();
  RECT picture = childRect(program.captureWindow);
  EXPECT_EQ(picture.left, 0);
  EXPECT_EQ(width(picture), 384);
  EXPECT_EQ(height(picture), 288);
  RECT client{};
  GetClientRect(program.mainWindow, &client);
  // Here the client area equals the picture exactly, without the one pixel fitToMain leaves.
  EXPECT_EQ(client.right, 384);
  EXPECT_EQ(client.bottom, 288);
}

TEST(CaptureGeometry, FullScreenAndBackRestoresStyleAndRectangleExactly) {
  test::Program program;
  // An uneven place and size, so that falling back to some default rectangle would not pass as
  // restoring this one.
  SetWindowPos(program.mainWindow, nullptr, 37, 41, 333, 251, SWP_NOZORDER);
  LONG style = GetWindowLongA(program.mainWindow, GWL_STYLE);
  RECT rect = windowRect(program.mainWindow);

  program.controller->enterFullScreen(app.screenWidth, app.screenHeight);
  // Nothing but WS_VISIBLE may remain, so no caption or border. WS_CLIPSIBLINGS is masked out
  // because Windows sets it on top-level windows by itself.
  EXPECT_EQ(GetWindowLongA(program.mainWindow, GWL_STYLE) & ~WS_CLIPSIBLINGS, WS_VISIBLE);
  RECT full = windowRect(program.mainWindow);
  EXPECT_EQ(full.left, 0);
  EXPECT_EQ(full.top, 0);
  EXPECT_EQ(width(full), app.screenWidth);
  EXPECT_EQ(height(full), app.screenHeight);

  program.controller->leaveFullScreen();
  EXPECT_EQ(GetWindowLongA(program.mainWindow, GWL_STYLE), style);
  RECT back = windowRect(program.mainWindow);
  EXPECT_TRUE(EqualRect(&back, &rect));
}

TEST(CaptureGeometry, FullScreenSwitchKeepsFlagMenuMarkAndCursorInStep) {
  test::Program program;
  // The counter need not start at 0, so the checks below count from this value.
  int cursor = cursorCounter();

  program.controller->setFullScreen(1);
  EXPECT_EQ(app.fullScreen, 1);
  EXPECT_TRUE(menuChecked(program.menu, IDM_FULL_SCREEN));
  EXPECT_EQ(cursorCounter(), cursor - 1);
  EXPECT_EQ(width(windowRect(program.mainWindow)), app.screenWidth);

  // While recording the switch is refused whole, in either direction.
  app.recording = 1;
  program.controller->setFullScreen(1);
  EXPECT_EQ(app.fullScreen, 1);
  EXPECT_EQ(cursorCounter(), cursor - 1);
  app.recording = 0;

  // An argument of 1 flips the stored flag, so the same call that entered full screen now leaves
  // it.
  program.controller->setFullScreen(1);
  EXPECT_EQ(app.fullScreen, 0);
  EXPECT_FALSE(menuChecked(program.menu, IDM_FULL_SCREEN));
  EXPECT_EQ(cursorCounter(), cursor);
  // 320 is the outer width with the frame, not the client width.
  EXPECT_EQ(width(windowRect(program.mainWindow)), 320);

  // Without toggle the windows follow the stored flag, as at start-up.
  app.fullScreen = 1;
  // An argument of 0 leaves the flag alone and applies it, which hides the cursor and sets the
  // mark as a switch would.
  program.controller->setFullScreen(0);
  EXPECT_TRUE(menuChecked(program.menu, IDM_FULL_SCREEN));
  EXPECT_EQ(cursorCounter(), cursor - 1);
  // Switches back so that the cursor counter ends where it began and the hidden cursor is not
  // carried into later cases.
  program.controller->setFullScreen(1);
  EXPECT_EQ(cursorCounter(), cursor);
}

TEST(CaptureGeometry, TopmostMovesTheMainWindowIntoAndOutOfTheBand) {
  test::Program program;
  RECT rect = windowRect(program.mainWindow);
  program.controller->setTopmost(1);
  EXPECT_TRUE(GetWindowLongA(program.mainWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);
  program.controller->setTopmost(0);
  EXPECT_FALSE(GetWindowLongA(program.mainWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Changing the band must neither move nor resize the window.
  RECT after = windowRect(program.mainWindow);
  EXPECT_TRUE(EqualRect(&after, &rect));
}

#include "base/win32/InterfaceThread.h"
#include "osd/win32/OnScreenDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr DWORD magentaPixel = 0xff00ff;  // 0x00RRGGBB in a 32-bit DIB
constexpr DWORD yellowPixel = 0xffff80;   // the display's text colour 0x80ffff
constexpr int boxHeight = 64;

// The top of the client area as 32-bit pixels, read back through a DIB section.
class Snapshot {
 public:
  Snapshot(HWND window, int height = boxHeight + 16) {
    RECT client;
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = height;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, windowDc, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    pixels_.assign(pixels, pixels + width_ * height_);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
  }

  DWORD at(int x, int y) const { return pixels_[y * width_ + x] & 0xffffff; }
  int count(DWORD colour) const {
    int n = 0;
    for (DWORD p : pixels_) n += (p & 0xffffff) == colour;
    return n;
  }
  // Rows holding any pixel of colour, first to last.
  int rowSpan(DWORD colour) const {
    int first = -1, last = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (at(x, y) == colour) {
          if (first < 0) first = y;
          last = y;
        }
    return first < 0 ? 0 : last - first + 1;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<DWORD> pixels_;
};

// A plain black window standing in for the capture window. Its own drawing context (CS_OWNDC) is the one
// the display keeps, so the test can see which font is selected into it.
class OnScreenDisplayTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "ZeloOsdTest";
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, "ZeloOsdTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr,
                             instance, nullptr);
    // Before set-up the display has nothing to draw on and does nothing.
    osd::enable();
    osd::show("before init");
    osd::clearBox();
    osd::updateFont();
    osd::init(window);
    osd::updateFont();
  }

  void SetUp() override {
    osd::setClockMode(0);
    osd::enable();
    blank();
  }

  // Paints the whole window black, as the picture under the box would be without an overlay.
  static void blank() {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }

  static HWND window;
};

HWND OnScreenDisplayTest::window = nullptr;

TEST_F(OnScreenDisplayTest, ShowDrawsYellowTextOnAMagentaBoxAtTheTop) {
  ASSERT_EQ(Snapshot(window).count(magentaPixel), 0);
  osd::show("Volume : %i %%", 50);
  Snapshot shot(window);
  EXPECT_GT(shot.count(yellowPixel), 0);
  EXPECT_EQ(shot.at(2, 2), magentaPixel);
  EXPECT_EQ(shot.at(300, 60), magentaPixel);
  EXPECT_EQ(shot.at(0, 0), black);    // the box leaves the window's edge alone
  EXPECT_EQ(shot.at(10, 70), black);  // and ends 64 pixels down
  for (int x = 0; x < 16; ++x) EXPECT_NE(shot.at(x, 20), yellowPixel);  // text starts at x = 16
}

TEST_F(OnScreenDisplayTest, ClearBoxErasesTheTextWithTheKeyColour) {
  osd::show("12 - Channel twelve");
  osd::clearBox();
  Snapshot shot(window);
  EXPECT_EQ(shot.count(yellowPixel), 0);
  EXPECT_EQ(shot.at(20, 20), magentaPixel);
}

TEST_F(OnScreenDisplayTest, SecondTextReplacesTheFirst) {
  osd::show(".");
  const int dotAlone = Snapshot(window).count(yellowPixel);
  osd::show("WWWWWWWWWWWWWW");
  osd::show(".");
  EXPECT_EQ(Snapshot(window).count(yellowPixel), dotAlone);
}

TEST_F(OnScreenDisplayTest, TextVanishesOnlyWhenMoreThan3000MsOld) {
  const DWORD before = GetTickCount();
  osd::show("Brightness : %i", 128);
  const DWORD after = GetTickCount();
  osd::onTimer(nullptr, WM_TIMER, 0, before + 3000);  // at most 3000 ms after the text was drawn
  EXPECT_GT(Snapshot(window).count(yellowPixel), 0);
  osd::onTimer(nullptr, WM_TIMER, 0, after + 3001);
  EXPECT_EQ(Snapshot(window).count(yellowPixel), 0);
}

TEST_F(OnScreenDisplayTest, NothingIsDrawnWhileDisabledButAnEarlierTextStillExpires) {
  osd::disable();
  osd::show("Contrast : %i", 64);
  Snapshot hidden(window);
  EXPECT_EQ(hidden.count(yellowPixel), 0);
  EXPECT_EQ(hidden.count(magentaPixel), 0);

  osd::enable();
  osd::show("Contrast : %i", 64);
  const DWORD after = GetTickCount();
  osd::disable();
  osd::onTimer(nullptr, WM_TIMER, 0, after + 3001);
  EXPECT_EQ(Snapshot(window).count(yellowPixel), 0);
}

TEST_F(OnScreenDisplayTest, ClockIsRedrawnEverySecondAndThenAgesLikeAText) {
  osd::setClockMode(1);
  osd::onTimer(nullptr, WM_TIMER, 0, GetTickCount());
  EXPECT_GT(Snapshot(window).count(yellowPixel), 0);
  osd::setClockMode(0);
  const DWORD after = GetTickCount();
  osd::onTimer(nullptr, WM_TIMER, 0, after);
  EXPECT_GT(Snapshot(window).count(yellowPixel), 0);  // the last clock stays until it is old
  osd::onTimer(nullptr, WM_TIMER, 0, after + 3001);
  EXPECT_EQ(Snapshot(window).count(yellowPixel), 0);
}

TEST_F(OnScreenDisplayTest, FontFollowsTheWindowSize) {
  osd::show("H");
  const int small = Snapshot(window).rowSpan(yellowPixel);
  SetWindowPos(window, nullptr, 0, 0, 768, 576, SWP_NOZORDER | SWP_NOMOVE);
  osd::updateFont();
  blank();
  osd::show("H");
  const int large = Snapshot(window).rowSpan(yellowPixel);
  SetWindowPos(window, nullptr, 0, 0, 320, 240, SWP_NOZORDER | SWP_NOMOVE);
  osd::updateFont();
  EXPECT_GT(small, 0);
  EXPECT_LE(small, 15);  // a 15-pixel font on 320 x 240
  EXPECT_GT(large, small);
  EXPECT_LE(large, 25);  // 25 on 768 x 576
}

TEST_F(OnScreenDisplayTest, ReplacedFontsAreDeleted) {
  HDC dc = GetDC(window);  // the window's own context, the one the display draws with
  const DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  int leaked = 0;
  for (int i = 0; i < 1000; ++i) {
    HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
    osd::updateFont();
    if (GetCurrentObject(dc, OBJ_FONT) != previous && GetObjectType(previous) != 0) ++leaked;
  }
  const DWORD objectsAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  ReleaseDC(window, dc);
  EXPECT_EQ(leaked, 0);
  EXPECT_LE(objectsAfter, objectsBefore + 2);
}

TEST_F(OnScreenDisplayTest, TextShownFromAWorkerIsDrawnByTheInterfaceThread) {
  createInterfaceCourier(GetModuleHandleA(nullptr));
  std::atomic<bool> done{false};
  std::thread worker([&] {
    osd::show("%i - %s", 3, "News");
    done = true;
  });
  // Serve only the worker's sent message, so the display's own timer cannot run meanwhile.
  MSG message;
  while (!done) {
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
  }
  worker.join();
  EXPECT_GT(Snapshot(window).count(yellowPixel), 0);
}

}  // namespace

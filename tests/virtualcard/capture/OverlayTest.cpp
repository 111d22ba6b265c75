// The colour-keyed overlay: the picture shows only where the window's pixels are the key colour, so what
// the program draws with GDI stays over the moving picture until it paints the key colour over it again.
#include <gtest/gtest.h>

#include <vector>

#include "tests/virtualcard/capture/CapDriverHarness.h"

using namespace captest;

namespace {

constexpr COLORREF osdYellow = RGB(255, 255, 128);  // the on-screen display's 0x80FFFF
constexpr uint32_t yellowPixel = 0xFFFF80;
constexpr uint32_t keyPixel = 0xFF00FF;
const RECT textBox{0, 0, 320, 64};  // where the on-screen display draws: its box from the top

struct Point {
  int x, y;
};

void drawYellowText(HWND window) {
  HDC dc = GetDC(window);
  HFONT font = CreateFontA(40, 16, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, osdYellow);
  ExtTextOutA(dc, 16, 16, 0, nullptr, "HHHH 88", 7, nullptr);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(window, dc);
}

void paintKeyBox(HWND window) {
  HDC dc = GetDC(window);
  HBRUSH key = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &textBox, key);
  DeleteObject(key);
  ReleaseDC(window, dc);
}

std::vector<Point> pixelsOfColour(const Pixels& pixels, uint32_t colour, const RECT& area) {
  std::vector<Point> found;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (pixels.at(x, y) == colour) found.push_back({x, y});
  return found;
}

bool allOfColour(const Pixels& pixels, const std::vector<Point>& points, uint32_t colour) {
  for (Point p : points)
    if (pixels.at(p.x, p.y) != colour) return false;
  return true;
}

// The window shows the card's picture at these points (its top part, which does not move).
bool showsPicture(const Pixels& window, const Pixels& picture, const std::vector<Point>& points) {
  for (Point p : points)
    if (window.at(p.x, p.y) != picture.at(p.x, p.y)) return false;
  return true;
}

// The moving square along the bottom quarter: the picture under the overlay goes on changing.
std::vector<uint32_t> squareTrack(const Pixels& pixels) {
  std::vector<uint32_t> track;
  for (int x = 0; x < pixels.width; x += 8) track.push_back(pixels.at(x, pixels.height * 13 / 16));
  return track;
}

class Overlay : public testing::Test {
 protected:
  void SetUp() override {
    card.show(stationPicture(1, "Two"));
    host.connect();
    ASSERT_TRUE(host.send(WM_CAP_SET_OVERLAY, 1));
    ASSERT_TRUE(pumpUntil([&] { return stationSample(readWindow(host.capture())) == rgb(40, 160, 40); }));
    ASSERT_TRUE(host.send(WM_CAP_EDIT_COPY));
    picture = readClipboardBitmap();
    ASSERT_EQ(picture.width, 320);
  }
  bool windowShowsPicture(const std::vector<Point>& points) const {
    return showsPicture(readWindow(host.capture()), picture, points);
  }

  FakeCard card;
  CaptureHost host;
  Pixels picture;  // the card's picture at the window's size
};

}  // namespace

TEST_F(Overlay, TextStaysOverTheMovingPictureUntilTheKeyColourIsPaintedOverIt) {
  drawYellowText(host.capture());
  std::vector<Point> text = pixelsOfColour(readWindow(host.capture()), yellowPixel, textBox);
  ASSERT_GT(text.size(), 200u);

  std::vector<uint32_t> trackBefore = squareTrack(readWindow(host.capture()));
  EXPECT_TRUE(pumpUntil([&] { return squareTrack(readWindow(host.capture())) != trackBefore; }));
  pumpFor(2000);
  EXPECT_TRUE(allOfColour(readWindow(host.capture()), text, yellowPixel));

  paintKeyBox(host.capture());
  EXPECT_TRUE(pumpUntil([&] { return windowShowsPicture(text); }));
  EXPECT_TRUE(pixelsOfColour(readWindow(host.capture()), keyPixel, textBox).empty());
}

TEST_F(Overlay, ARepaintFillsTheKeyColourAndThePictureComesBack) {
  drawYellowText(host.capture());
  std::vector<Point> text = pixelsOfColour(readWindow(host.capture()), yellowPixel, textBox);
  ASSERT_FALSE(text.empty());

  InvalidateRect(host.capture(), nullptr, FALSE);
  UpdateWindow(host.capture());  // painted now, before any further frame
  EXPECT_TRUE(allOfColour(readWindow(host.capture()), text, keyPixel));
  EXPECT_TRUE(pumpUntil([&] { return windowShowsPicture(text); }));
}

TEST_F(Overlay, PreviewDrawsOverEverythingSoTextLastsOneFrame) {
  ASSERT_TRUE(host.send(WM_CAP_SET_PREVIEW, 1));
  host.send(WM_CAP_SET_PREVIEWRATE, 40);
  pumpFor(100);
  drawYellowText(host.capture());
  std::vector<Point> text = pixelsOfColour(readWindow(host.capture()), yellowPixel, textBox);
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(pumpUntil([&] { return windowShowsPicture(text); }));
}

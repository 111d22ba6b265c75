/*
 * Shows a frame only where the window holds the key colour. present scales the frame into
 * picture_, copies the window into screen_, lets compose merge the two and puts the result back.
 * drawn_ and written_ carry over from frame to frame.
 */
#include "virtualcard/capture/ColourKeyOverlay.h"

namespace vcap {

namespace {
constexpr uint32_t colourMask = 0x00FFFFFF;
constexpr uint32_t keyPixel = 0x00FF00FF;  // the key colour in a DIB's 0x00RRGGBB order
}  // namespace

void ColourKeyOverlay::fillKey(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  HBRUSH key = CreateSolidBrush(overlayKeyColour);
  FillRect(dc, &client, key);
  DeleteObject(key);
  ReleaseDC(window, dc);
}

void ColourKeyOverlay::compose(int width, int height) {
  size_t count = static_cast<size_t>(width) * height;
  if (drawn_.size() != count) {
    drawn_.assign(count, keyPixel);
    written_.assign(count, 0);
    known_ = false;
  }
  uint32_t* screen = screen_.pixels();
  const uint32_t* picture = picture_.pixels();
  for (size_t i = 0; i < count; ++i) {
    uint32_t now = screen[i] & colourMask;
    // A pixel that still equals written_ is the driver's own, so drawn_ keeps its value. With
    // drawn_ at the key and 0x00102030 put out, reading 0x00102030 lets the picture move on, while
    // reading 0x00FFFFFF makes the pixel white until it is painted again.
    if (!known_ || now != written_[i]) drawn_[i] = now;
    uint32_t shown = drawn_[i] == keyPixel ? picture[i] & colourMask : drawn_[i];
    screen[i] = shown;
    written_[i] = shown;
  }
  known_ = true;
}

void ColourKeyOverlay::present(HWND window, const FrameCanvas& frame) {
  RECT client;
  GetClientRect(window, &client);
  int width = client.right, height = client.bottom;
  if (!frame.valid() || !screen_.resize(width, height) || !picture_.resize(width, height)) return;
  FrameSize size = frame.size();
  SetStretchBltMode(picture_.dc(), COLORONCOLOR);
  StretchDIBits(picture_.dc(), 0, 0, width, height, 0, 0, size.width, size.height, frame.bits(), &frame.info(),
                DIB_RGB_COLORS, SRCCOPY);
  HDC dc = GetDC(window);
  BitBlt(screen_.dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  // GDI may still hold the two copies back; compose reads and writes the pixels directly, so they
  // must have landed.
  GdiFlush();
  compose(width, height);
  BitBlt(dc, 0, 0, width, height, screen_.dc(), 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
}

}  // namespace vcap

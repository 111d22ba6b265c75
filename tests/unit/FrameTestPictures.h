// Frames for the frame path's tests: laid out by readFrameFormat as a driver would state them, painted
// byte by byte (the deinterlacers never look inside a pixel), random or with a still test card and a
// square that stands elsewhere on the second field's lines than on the first's.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "frames/FrameFormat.h"
#include "frames/Image.h"

namespace frametest {

inline uint32_t compressionOf(frames::PixelFormat pixel) {
  switch (pixel) {
    case frames::PixelFormat::yuy2: return frames::compression::yuy2;
    case frames::PixelFormat::uyvy: return frames::compression::uyvy;
    default: return frames::compression::rgb;
  }
}

inline uint16_t bitCountOf(frames::PixelFormat pixel) {
  return static_cast<uint16_t>(8 * frames::bytesPerPixel(pixel));
}

struct TestFrame {
  frames::FrameLayout layout;
  std::vector<uint8_t> bytes;

  frames::ImageView view() const { return frames::pictureOf(layout, bytes.data()); }
  // Picture line y, counted from the top whatever the rows' order in memory.
  uint8_t* line(int32_t y) { return const_cast<uint8_t*>(view().row(y)); }
};

// RGB frames are bottom-up unless told otherwise, as a driver's DIB is; YUV frames are top-down.
inline TestFrame blankFrame(frames::PixelFormat pixel, int32_t width, int32_t height, bool bottomUp = true,
                            uint8_t fill = 0) {
  frames::DriverVideoFormat driver;
  driver.width = width;
  driver.height = bottomUp ? height : -height;
  driver.bitCount = bitCountOf(pixel);
  driver.compression = compressionOf(pixel);
  TestFrame frame;
  frame.layout = frames::readFrameFormat(driver).layout;
  frame.bytes.assign(frame.layout.frameBytes, fill);
  return frame;
}

inline TestFrame randomFrame(frames::PixelFormat pixel, int32_t width, int32_t height, bool bottomUp,
                             uint32_t seed) {
  TestFrame frame = blankFrame(pixel, width, height, bottomUp);
  std::mt19937 random(seed);
  for (uint8_t& byte : frame.bytes) byte = static_cast<uint8_t>(random());
  return frame;
}

inline void paintPixel(TestFrame& frame, int32_t x, int32_t y, uint8_t value) {
  const size_t size = frames::bytesPerPixel(frame.layout.pixel);
  for (size_t i = 0; i < size; ++i) frame.line(y)[x * size + i] = value;
}

// The still part: vertical grey steps, horizontal bands two and three lines high, and single lines spaced
// well apart, as text and a test card have, but no line pattern of period two.
inline uint8_t stillCard(int32_t x, int32_t y) {
  if (y % 11 == 5) return 230;
  const int32_t band = (y / 2 + y / 3) % 4;
  return static_cast<uint8_t>(20 + 25 * (x / 6 % 4) + 30 * band);
}

constexpr uint8_t squareLevel = 255;
constexpr uint8_t flatLevel = 60;

struct Square {
  int32_t top, size;
  int32_t firstLeft, secondLeft;  // its left edge on the first field's lines and on the second's
};

// The square over the still card, or over a flat grey; the first field is on the lines of firstParity.
inline TestFrame squareFrame(frames::PixelFormat pixel, int32_t width, int32_t height, const Square& square,
                             int32_t firstParity = 0, bool card = true) {
  const bool bottomUp = true;
  TestFrame frame = blankFrame(pixel, width, height, bottomUp);
  for (int32_t y = 0; y < height; ++y) {
    const int32_t left = (y & 1) == firstParity ? square.firstLeft : square.secondLeft;
    for (int32_t x = 0; x < width; ++x) {
      const bool inSquare = y >= square.top && y < square.top + square.size && x >= left && x < left + square.size;
      paintPixel(frame, x, y, inSquare ? squareLevel : card ? stillCard(x, y) : flatLevel);
    }
  }
  return frame;
}

inline frames::MutableImage imageOf(std::vector<uint8_t>& bytes, size_t rowBytes, int32_t rows) {
  bytes.assign(rowBytes * static_cast<size_t>(rows), 0);
  return {bytes.data(), static_cast<ptrdiff_t>(rowBytes), rowBytes, rows};
}

}  // namespace frametest

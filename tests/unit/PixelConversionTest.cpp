#include "frames/PixelConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/unit/FrameTestPictures.h"

namespace {

using frames::PixelFormat;

constexpr PixelFormat everyFormat[] = {PixelFormat::rgb24, PixelFormat::rgb32, PixelFormat::yuy2, PixelFormat::uyvy};

std::vector<uint8_t> converted(frames::LineConverter convert, const std::vector<uint8_t>& source, int32_t width) {
  std::vector<uint8_t> out(4 * static_cast<size_t>(width) + 4, 0xAA);
  convert(source.data(), out.data(), width);
  return out;
}

// BT.601 studio range as the standard writes it, in real numbers, clamped and rounded.
int exactLevel(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0))); }
void exactRgb(int y, int u, int v, int rgb[3]) {
  const double luma = (y - 16) * 255.0 / 219.0, cb = (u - 128) * 255.0 / 224.0, cr = (v - 128) * 255.0 / 224.0;
  rgb[0] = exactLevel(luma + 1.402 * cr);
  rgb[1] = exactLevel(luma - 1.772 * 0.114 / 0.587 * cb - 1.402 * 0.299 / 0.587 * cr);
  rgb[2] = exactLevel(luma + 1.772 * cb);
}

}  // namespace

TEST(PixelConversion, Sse2GivesThePlainBytesAtEveryWidth) {
  std::mt19937 random(11);
  for (PixelFormat pixel : everyFormat) {
    for (int32_t width = 0; width <= 70; ++width) {
      // One byte of offset, so no row starts aligned.
      std::vector<uint8_t> source(1 + static_cast<size_t>(width) * frames::bytesPerPixel(pixel));
      for (uint8_t& byte : source) byte = static_cast<uint8_t>(random());
      source.erase(source.begin());
      const auto plain = converted(frames::plainConvertKernels().forFormat(pixel), source, width);
      EXPECT_EQ(converted(frames::sse2ConvertKernels().forFormat(pixel), source, width), plain)
          << frames::pixelFormatName(pixel) << ", " << width << " pixels";
      EXPECT_EQ(plain[4 * width], 0xAA) << "written past the line";
    }
  }
}

// Every Y with every third U and V (0 and 255 among them): the fixed point stays within one level of the standard, and SSE2 gives the same.
TEST(PixelConversion, YuvIsBt601StudioRange) {
  std::vector<uint8_t> yuy2(2 * 256), plain(4 * 256), sse2(4 * 256);
  int worst = 0;
  for (int u = 0; u < 256; u += 3) {
    for (int v = 0; v < 256; v += 3) {
      for (int y = 0; y < 256; ++y) {
        yuy2[2 * y] = static_cast<uint8_t>(y);
        yuy2[2 * y + 1] = static_cast<uint8_t>(y % 2 ? v : u);
      }
      frames::plainConvertKernels().yuy2(yuy2.data(), plain.data(), 256);
      frames::sse2ConvertKernels().yuy2(yuy2.data(), sse2.data(), 256);
      ASSERT_EQ(sse2, plain) << "U " << u << ", V " << v;
      for (int y = 0; y < 256; ++y) {
        int rgb[3];
        exactRgb(y, u, v, rgb);
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(plain[4 * y + 2 - c] - rgb[c]));
      }
    }
  }
  EXPECT_LE(worst, 1);
}

TEST(PixelConversion, KnownColoursInEveryFormat) {
  const struct {
    const char* what;
    uint8_t y, u, v;
    uint8_t b, g, r;
  } colours[] = {
      {"black", 16, 128, 128, 0, 0, 0},       {"white", 235, 128, 128, 255, 255, 255},
      {"below black", 0, 128, 128, 0, 0, 0},  {"above white", 255, 128, 128, 255, 255, 255},
      {"mid grey", 126, 128, 128, 128, 128, 128},
      {"75 % red", 65, 100, 212, 0, 0, 191},  {"75 % blue", 35, 212, 114, 191, 0, 0},
  };
  for (const auto& c : colours) {
    const std::vector<uint8_t> yuy2 = {c.y, c.u, c.y, c.v}, uyvy = {c.u, c.y, c.v, c.y};
    const std::vector<uint8_t> pixel = {c.b, c.g, c.r, frames::drawingFourthByte};
    for (const auto* kernels : {&frames::plainConvertKernels(), &frames::sse2ConvertKernels()}) {
      for (const auto& [format, bytes] : {std::pair{kernels->yuy2, yuy2}, std::pair{kernels->uyvy, uyvy}}) {
        const auto out = converted(format, bytes, 2);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i], pixel[i % 4], 1) << c.what << ", byte " << i;
      }
    }
  }
  const std::vector<uint8_t> bgr = {1, 2, 3, 4, 5, 6}, bgrx = {1, 2, 3, 99, 4, 5, 6, 99};
  const std::vector<uint8_t> drawn = {1, 2, 3, 0xFF, 4, 5, 6, 0xFF, 0xAA, 0xAA, 0xAA, 0xAA};
  EXPECT_EQ(converted(frames::plainConvertKernels().rgb24, bgr, 2), drawn);
  EXPECT_EQ(converted(frames::plainConvertKernels().rgb32, bgrx, 2), drawn);
}

TEST(PixelConversion, APictureIsConvertedTopLineFirst) {
  frametest::TestFrame frame = frametest::blankFrame(PixelFormat::rgb24, 3, 2, true);
  frametest::paintPixel(frame, 0, 0, 7);  // the top line: the last row in memory
  std::vector<uint8_t> bytes;
  const frames::MutableImage out = frametest::imageOf(bytes, 12, 2);
  frames::convertToBgrx(PixelFormat::rgb24, frame.view(), 3, out, frames::sse2ConvertKernels());
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(bytes[12], 0);
  // Too narrow for the picture: nothing is written.
  std::vector<uint8_t> narrow;
  const frames::MutableImage small = frametest::imageOf(narrow, 11, 2);
  frames::convertToBgrx(PixelFormat::rgb24, frame.view(), 3, small, frames::sse2ConvertKernels());
  EXPECT_EQ(narrow, std::vector<uint8_t>(22, 0));
}

/*
 * Feeds driver video formats to readFrameFormat() and checks that each gives either a layout to
 * draw from or the reason why it cannot be drawn. Such a layout and the frame's bytes then go to
 * pictureOf(), whose view has the top line of the picture as row 0 whichever way the rows lie in
 * memory. The FieldOrder tests stand apart: from a line count and a video standard they check
 * whether a picture holds two fields, which comes first and how long one lasts.
 */
#include "frames/FrameFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "frames/FieldOrder.h"

namespace {

using frames::DriverVideoFormat;
using frames::PixelFormat;
namespace compression = frames::compression;

}  // namespace

TEST(FrameFormat, DriverFormatsThatCanBeDrawn) {
  // For RGB a positive height means bottom-up rows and a negative one top-down; the YUV formats
  // are top-down with either sign. Rows are padded to 4 bytes, so 321 pixels of 3 bytes take 964
  // and not 963. An image size of 0 is accepted, and the frame's size then follows from stride and
  // height.
  const struct {
    const char* what;
    DriverVideoFormat driver;
    PixelFormat pixel;
    int32_t height;
    bool bottomUp;
    size_t stride, frameBytes;
  } cases[] = {
      {"RGB24, bottom-up", {768, 576, 24, compression::rgb, 768 * 576 * 3}, PixelFormat::rgb24, 576, true, 2304,
       2304 * 576},
      {"RGB24, top-down", {320, -240, 24, compression::rgb, 0}, PixelFormat::rgb24, 240, false, 960, 960 * 240},
      {"RGB24, odd width: rows padded to 4 bytes", {321, 240, 24, compression::rgb, 0}, PixelFormat::rgb24, 240,
       true, 964, 964 * 240},
      {"RGB32", {384, 288, 32, compression::rgb, 0}, PixelFormat::rgb32, 288, true, 1536, 1536 * 288},
      {"YUY2", {768, 576, 16, compression::yuy2, 768 * 576 * 2}, PixelFormat::yuy2, 576, false, 1536, 1536 * 576},
      {"YUY2 with a negative height is top-down all the same", {640, -480, 16, compression::yuy2, 0},
       PixelFormat::yuy2, 480, false, 1280, 1280 * 480},
      {"YUYV is YUY2", {320, 240, 16, compression::yuyv, 0}, PixelFormat::yuy2, 240, false, 640, 640 * 240},
      {"UYVY", {768, 576, 16, compression::uyvy, 0}, PixelFormat::uyvy, 576, false, 1536, 1536 * 576},
      {"Y422 is UYVY", {160, 120, 16, compression::y422, 0}, PixelFormat::uyvy, 120, false, 320, 320 * 120},
      {"a larger biSizeImage", {160, 120, 16, compression::uyvy, 1 << 20}, PixelFormat::uyvy, 120, false, 320,
       320 * 120},
  };
  for (const auto& c : cases) {
    const frames::FrameFormat format = frames::readFrameFormat(c.driver);
    // Stops here on failure, as the layout is worth checking only for a drawable format.
    ASSERT_TRUE(format.drawable) << c.what << ": " << format.reason.chars;
    EXPECT_EQ(format.layout.pixel, c.pixel) << c.what;
    EXPECT_EQ(format.layout.width, c.driver.width) << c.what;
    EXPECT_EQ(format.layout.height, c.height) << c.what;
    EXPECT_EQ(format.layout.bottomUp, c.bottomUp) << c.what;
    EXPECT_EQ(format.layout.stride, c.stride) << c.what;
    // This is the size the picture needs, not the one the driver gives: 320 * 120 = 38400 bytes,
    // although the driver names 1 << 20.
    EXPECT_EQ(format.layout.frameBytes, c.frameBytes) << c.what;
  }
}

TEST(FrameFormat, FormatsThatCannotBeDrawnSayWhy) {
  const struct {
    const char* what;
    // INT32_MIN has no positive counterpart in int32_t, so its 2147483648 lines need a wider type
    // before the sign is dropped. Two UYVY pixels share their colour bytes, which rules out an odd
    // width. YUY2 at 768 x 576 needs 884736 bytes, and a driver that names half of that, 442368,
    // is refused so that no row is read past the frame's end.
    DriverVideoFormat driver;
    // The text is compared exactly. A code whose bytes are not printable appears as a hexadecimal
    // number instead of four characters.
    const char* reason;
  } cases[] = {
      {"planar 4:2:0", {320, 240, 12, frames::fourcc('I', '4', '2', '0'), 0}, "Cannot draw I420 frames"},
      {"a code that is no text", {320, 240, 16, 0x01020304, 0}, "Cannot draw frames of format 0x01020304"},
      {"16-bit RGB", {320, 240, 16, compression::rgb, 0}, "Cannot draw 16-bit RGB frames"},
      {"8-bit palette", {320, 240, 8, compression::rgb, 0}, "Cannot draw 8-bit RGB frames"},
      {"bit fields", {320, 240, 32, compression::bitfields, 0}, "Cannot draw bit-field RGB frames"},
      {"YUY2 of 12 bits", {320, 240, 12, compression::yuy2, 0}, "Cannot draw YUY2 frames of 12 bits"},
      {"UYVY of odd width", {321, 240, 16, compression::uyvy, 0}, "Cannot draw UYVY frames 321 pixels wide"},
      {"no width", {0, 240, 24, compression::rgb, 0}, "Cannot draw frames of 0 x 240 pixels"},
      {"negative width", {-320, 240, 24, compression::rgb, 0}, "Cannot draw frames of -320 x 240 pixels"},
      {"no height", {320, 0, 24, compression::rgb, 0}, "Cannot draw frames of 320 x 0 pixels"},
      {"the most negative height", {320, INT32_MIN, 24, compression::rgb, 0},
       "Cannot draw frames of 320 x 2147483648 pixels"},
      {"too wide", {5000, 576, 24, compression::rgb, 0}, "Cannot draw frames of 5000 x 576 pixels"},
      {"frames smaller than the format", {768, 576, 16, compression::yuy2, 768 * 576},
       "Cannot draw YUY2 frames of 442368 bytes at 768 x 576"},
  };
  for (const auto& c : cases) {
    const frames::FrameFormat format = frames::readFrameFormat(c.driver);
    EXPECT_FALSE(format.drawable) << c.what;
    EXPECT_STREQ(format.reason.chars, c.reason) << c.what;
  }
}

TEST(FrameFormat, PictureOfABottomUpFrameStartsAtItsLastRow) {
  const frames::FrameLayout layout = frames::readFrameFormat({5, 3, 24, compression::rgb, 0}).layout;
  ASSERT_EQ(layout.stride, 16u);
  std::vector<uint8_t> frame(layout.frameBytes);
  // Each row in memory is filled with its own number, 10, 11 or 12, so the first byte of a line
  // tells which row it came from.
  for (size_t row = 0; row < 3; ++row) std::memset(frame.data() + row * 16, static_cast<int>(10 + row), 16);
  const frames::ImageView picture = frames::pictureOf(layout, frame.data());
  EXPECT_EQ(picture.rows, 3);
  EXPECT_EQ(picture.rowBytes, 15u);
  EXPECT_EQ(picture.row(0)[0], 12);  // the top line is the last row in memory
  EXPECT_EQ(picture.row(2)[0], 10);
  const frames::FrameLayout topDown = frames::readFrameFormat({4, -3, 16, compression::yuy2, 0}).layout;
  EXPECT_EQ(frames::pictureOf(topDown, frame.data()).row(1), frame.data() + 8);
}

// A PAL field has 288 lines and an NTSC field 240, and a picture is interlaced only above that
// number. So 288 lines are one field for PAL but two for NTSC.
TEST(FieldOrder, APictureTallerThanOneFieldHoldsBoth) {
  const struct {
    int32_t lines;
    frames::VideoStandard standard;
    bool interlaced;
  } cases[] = {
      {576, frames::VideoStandard::pal, true},   {480, frames::VideoStandard::pal, true},
      {289, frames::VideoStandard::pal, true},   {288, frames::VideoStandard::pal, false},
      {240, frames::VideoStandard::pal, false},  {480, frames::VideoStandard::ntsc, true},
      {241, frames::VideoStandard::ntsc, true},  {240, frames::VideoStandard::ntsc, false},
      {288, frames::VideoStandard::ntsc, true},  {1, frames::VideoStandard::pal, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(frames::fieldsOf(c.lines, c.standard).interlaced, c.interlaced) << c.lines;
  }
}

TEST(FieldOrder, TopFieldFirstUnlessTheDriverSaysOtherwise) {
  EXPECT_EQ(frames::fieldsOf(576, frames::VideoStandard::pal).firstFieldParity(), 0);
  EXPECT_EQ(frames::fieldsOf(480, frames::VideoStandard::ntsc).firstFieldParity(), 0);
  EXPECT_EQ(frames::fieldsOf(576, frames::VideoStandard::pal, frames::FieldOrder::bottomFirst).firstFieldParity(), 1);
  EXPECT_EQ(frames::fieldMicroseconds(frames::VideoStandard::pal), 20000u);
  // NTSC has 60000 / 1001 fields a second, which makes 16683.3 microseconds for each; the fraction
  // is dropped.
  EXPECT_EQ(frames::fieldMicroseconds(frames::VideoStandard::ntsc), 16683u);
}

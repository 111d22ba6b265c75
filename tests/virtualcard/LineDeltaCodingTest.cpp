// The ZVC1 coding gives back exactly the bytes it was given, for every shape it takes and any content,
// and refuses a coded frame that is cut, corrupt or of another shape without reading or writing past a
// buffer (the sanitizers watch that).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "virtualcard/codec/LineDeltaCoding.h"

namespace {

struct ShapeCase {
  const char* name;
  zvc::FrameShape shape;
};

std::vector<uint8_t> randomBytes(size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(n);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// Flat areas, a ramp, a sharp edge and a little noise: what the test card and its pictures hold.
std::vector<uint8_t> pictureBytes(const zvc::FrameShape& s) {
  std::vector<uint8_t> bytes(static_cast<size_t>(s.rowBytes) * s.rows);
  std::mt19937 random(7);
  for (uint32_t y = 0; y < s.rows; ++y)
    for (uint32_t x = 0; x < s.rowBytes; ++x) {
      uint8_t value = y < s.rows / 3 ? 40 : y < 2 * s.rows / 3 ? static_cast<uint8_t>(x / s.step) : 200;
      if (x > s.rowBytes / 2 && y % 5 == 0) value = static_cast<uint8_t>(random());
      bytes[static_cast<size_t>(y) * s.rowBytes + x] = value;
    }
  return bytes;
}

std::vector<uint8_t> encoded(const std::vector<uint8_t>& frame, const zvc::FrameShape& shape) {
  std::vector<uint8_t> coded(zvc::maxCodedBytes(shape));
  coded.resize(zvc::encodeFrame(frame.data(), shape, coded.data(), coded.size()));
  return coded;
}

bool decodesTo(const std::vector<uint8_t>& coded, const zvc::FrameShape& shape, const std::vector<uint8_t>& frame) {
  std::vector<uint8_t> back(frame.size(), 0xEE);
  return zvc::decodeFrame(coded.data(), coded.size(), shape, back.data(), back.size()) && back == frame;
}

class RoundTrip : public testing::TestWithParam<ShapeCase> {};

}  // namespace

TEST_P(RoundTrip, GivesBackTheSameBytes) {
  const zvc::FrameShape& shape = GetParam().shape;
  size_t bytes = static_cast<size_t>(shape.rowBytes) * shape.rows;
  for (const std::vector<uint8_t>& frame :
       {pictureBytes(shape), randomBytes(bytes, 1), std::vector<uint8_t>(bytes, 0), std::vector<uint8_t>(bytes, 0xFF)}) {
    std::vector<uint8_t> coded = encoded(frame, shape);
    ASSERT_GT(coded.size(), zvc::frameHeaderBytes);
    EXPECT_LE(coded.size(), zvc::maxCodedBytes(shape));
    EXPECT_TRUE(decodesTo(coded, shape, frame));
  }
  // A flat picture codes to a few bytes a row.
  EXPECT_LE(encoded(std::vector<uint8_t>(bytes, 0x55), shape).size(), bytes / 8 + zvc::frameHeaderBytes + shape.rows * 2);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundTrip,
    testing::Values(ShapeCase{"Rgb24Padded", {484, 7, 3}},     // 161 pixels: a padded DIB row
                    ShapeCase{"Rgb24", {960, 240, 3}}, ShapeCase{"Rgb32", {1280, 240, 4}},
                    ShapeCase{"Yuy2", {1536, 576, 4}}, ShapeCase{"OnePixel", {4, 1, 4}},
                    ShapeCase{"LongerThanALiteral", {1000, 2, 3}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(LineDeltaCoding, RefusesShapesItCannotCode) {
  const zvc::FrameShape bad[] = {{0, 10, 3}, {30, 0, 3}, {30, 10, 2}, {30, 10, 5}, {1u << 20, 10, 4}, {65536, 65536, 4}};
  std::vector<uint8_t> out(64);
  for (const zvc::FrameShape& s : bad) {
    EXPECT_EQ(zvc::maxCodedBytes(s), 0u) << s.rowBytes << "x" << s.rows;
    EXPECT_EQ(zvc::encodeFrame(out.data(), s, out.data(), out.size()), 0u);
  }
  zvc::FrameShape shape{96, 4, 3};
  std::vector<uint8_t> frame = randomBytes(96 * 4, 3);
  EXPECT_EQ(zvc::encodeFrame(frame.data(), shape, out.data(), out.size()), 0u);  // no room for the worst case
}

TEST(LineDeltaCoding, RefusesCutCorruptOrForeignFramesWithinItsBuffers) {
  zvc::FrameShape shape{484, 7, 3};
  std::vector<uint8_t> frame = pictureBytes(shape);
  std::vector<uint8_t> coded = encoded(frame, shape);
  std::vector<uint8_t> out(frame.size());
  // Every cut: each too short a frame is refused (heap copies, so a read past one shows).
  for (size_t n = 0; n < coded.size(); ++n) {
    std::vector<uint8_t> cut(coded.begin(), coded.begin() + static_cast<long>(n));
    EXPECT_FALSE(zvc::decodeFrame(cut.data(), cut.size(), shape, out.data(), out.size())) << n;
  }
  // Another shape than the caller's, and too small a target.
  EXPECT_FALSE(zvc::decodeFrame(coded.data(), coded.size(), {484, 6, 3}, out.data(), out.size()));
  EXPECT_FALSE(zvc::decodeFrame(coded.data(), coded.size(), {484, 7, 4}, out.data(), out.size()));
  EXPECT_FALSE(zvc::decodeFrame(coded.data(), coded.size(), shape, out.data(), out.size() - 1));
  // Any byte changed: refused, or decoded to some frame of the shape, never past the buffers.
  std::mt19937 random(11);
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<uint8_t> changed = coded;
    changed[random() % changed.size()] ^= static_cast<uint8_t>(1 + random() % 255);
    zvc::decodeFrame(changed.data(), changed.size(), shape, out.data(), out.size());
  }
  // Random input after a valid header.
  for (uint32_t seed = 0; seed < 200; ++seed) {
    std::vector<uint8_t> noise = randomBytes(300, seed);
    std::copy(coded.begin(), coded.begin() + zvc::frameHeaderBytes, noise.begin());
    zvc::decodeFrame(noise.data(), noise.size(), shape, out.data(), out.size());
  }
  zvc::FrameShape said;
  EXPECT_TRUE(zvc::codedShape(coded.data(), coded.size(), said));
  EXPECT_EQ(said.rows, 7u);
  coded[0] = 'X';
  EXPECT_FALSE(zvc::codedShape(coded.data(), coded.size(), said));
}

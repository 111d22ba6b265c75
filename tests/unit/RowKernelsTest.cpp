#include "frames/RowKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "frames/MotionRule.h"

namespace {

// Ten random lines, each read from a different offset so that no load is aligned the same way.
struct RandomLines {
  std::vector<uint8_t> storage;
  const uint8_t* lines[10];

  RandomLines(size_t bytes, uint32_t seed, int range) : storage(10 * (bytes + 32)) {
    std::mt19937 random(seed);
    // A narrow range makes near-equal bytes, where the motion rule's rounding and saturation decide.
    const int base = range < 256 ? static_cast<int>(random() % (256 - range)) : 0;
    for (uint8_t& byte : storage) byte = static_cast<uint8_t>(base + static_cast<int>(random() % range));
    for (size_t i = 0; i < 10; ++i) lines[i] = storage.data() + i * (bytes + 32) + i % 7;
  }
  frames::MotionLines motion() const {
    return {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], lines[7], lines[8], lines[9]};
  }
};

}  // namespace

TEST(RowKernels, Sse2GivesThePlainBytesAtEveryLengthAndOffset) {
  ASSERT_TRUE(frames::haveSse2()) << "this build has no SSE2 to hold to the plain kernels";
  const frames::RowKernels& plain = frames::plainRowKernels();
  const frames::RowKernels& sse2 = frames::sse2RowKernels();
  uint32_t seed = 1;
  for (int range : {256, 40, 6}) {
    for (size_t bytes = 0; bytes <= 100; ++bytes, ++seed) {
      const RandomLines in(bytes, seed, range);
      std::vector<uint8_t> expected(bytes + 1, 0xAA), actual(bytes + 1, 0xAA);
      plain.interpolate(in.lines[0], in.lines[1], expected.data(), bytes);
      sse2.interpolate(in.lines[0], in.lines[1], actual.data(), bytes);
      EXPECT_EQ(actual, expected) << "interpolate, " << bytes << " bytes";
      std::vector<uint8_t> expectedCopy(bytes + 1, 0xAA), actualCopy(bytes + 1, 0xAA);
      plain.interpolateAndCopy(in.lines[0], in.lines[1], expected.data(), expectedCopy.data(), bytes);
      sse2.interpolateAndCopy(in.lines[0], in.lines[1], actual.data(), actualCopy.data(), bytes);
      EXPECT_EQ(actual, expected) << "interpolate and copy, " << bytes << " bytes";
      EXPECT_EQ(actualCopy, expectedCopy) << "interpolate and copy, " << bytes << " bytes";
      EXPECT_TRUE(std::equal(in.lines[1], in.lines[1] + bytes, actualCopy.begin())) << bytes << " bytes";
      plain.blend(in.lines[0], in.lines[1], in.lines[2], expected.data(), bytes);
      sse2.blend(in.lines[0], in.lines[1], in.lines[2], actual.data(), bytes);
      EXPECT_EQ(actual, expected) << "blend, " << bytes << " bytes";
      plain.motion(in.motion(), expected.data(), bytes);
      sse2.motion(in.motion(), actual.data(), bytes);
      EXPECT_EQ(actual, expected) << "motion, " << bytes << " bytes, range " << range;
      EXPECT_EQ(actual[bytes], 0xAA) << "written past the line, " << bytes << " bytes";
    }
  }
}

TEST(RowKernels, PlainKernelsComputeTheirFormulas) {
  const uint8_t a[] = {0, 255, 10, 11, 200};
  const uint8_t b[] = {0, 255, 11, 11, 0};
  const uint8_t c[] = {0, 255, 13, 12, 100};
  uint8_t out[5];
  frames::plainRowKernels().interpolate(a, b, out, 5);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 5), (std::vector<uint8_t>{0, 255, 11, 11, 100}));
  frames::plainRowKernels().blend(a, b, c, out, 5);  // (a + 2b + c + 2) / 4
  EXPECT_EQ(std::vector<uint8_t>(out, out + 5), (std::vector<uint8_t>{0, 255, 11, 11, 75}));
}

TEST(MotionRule, StillPicturesWeaveMovingOnesInterpolate) {
  const struct {
    const char* what;
    frames::MotionSample sample;
    uint8_t expected;
  } cases[] = {
      // above, below, later, earlier, earlierAbove, earlierBelow, twoAbove, twoBelow
      {"still: the field's own line, even against its neighbours", {20, 20, 200, 200, 20, 20, 20, 20}, 200},
      {"still edge between the kept lines", {20, 220, 100, 100, 20, 220, 20, 220}, 100},
      {"still stripes of period two stay woven", {20, 20, 200, 200, 20, 20, 200, 200}, 200},
      {"stripes of period two that change are taken for a comb", {20, 20, 200, 190, 20, 20, 200, 200}, 20},
      {"a change within the noise leaves the comb test out", {20, 20, 200, 194, 20, 20, 200, 200}, 194},
      {"the line changed between the two fields", {50, 50, 250, 50, 50, 50, 150, 150}, 50},
      {"the kept lines moved since the frame before", {50, 50, 150, 150, 250, 250, 150, 150}, 50},
      {"a little motion lets the value move only that far", {100, 100, 130, 126, 104, 104, 100, 100}, 124},
  };
  for (const auto& c : cases) EXPECT_EQ(frames::motionAdaptiveSample(c.sample), c.expected) << c.what;
}

#include "frames/CombFigure.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// rows x width bytes, each line filled by value(y).
template <typename Value>
std::vector<uint8_t> lines(int32_t rows, size_t width, Value value) {
  std::vector<uint8_t> bytes;
  for (int32_t y = 0; y < rows; ++y) bytes.insert(bytes.end(), width, static_cast<uint8_t>(value(y)));
  return bytes;
}

frames::ImageView viewOf(const std::vector<uint8_t>& bytes, size_t width) {
  return {bytes.data(), static_cast<ptrdiff_t>(width), width, static_cast<int32_t>(bytes.size() / width)};
}

}  // namespace

TEST(CombFigure, MeasuresEachLineAgainstItsNeighboursOverTheBand) {
  const auto comb = lines(10, 8, [](int32_t y) { return y % 2 ? 100 : 20; });
  const auto ramp = lines(10, 8, [](int32_t y) { return 10 * y; });
  const auto step = lines(10, 8, [](int32_t y) { return y < 5 ? 0 : 60; });
  const struct {
    const char* what;
    const std::vector<uint8_t>& picture;
    frames::LineBand band;
    double figure;
  } cases[] = {
      {"a comb scores its contrast", comb, {0, 10}, 80},
      {"a ramp has no comb", ramp, {0, 10}, 0},
      {"a step scores half its height on its two lines", step, {4, 2}, 30},
      {"the band's lines beyond the picture are left out", step, {-5, 10}, 30 / 4.0},
      {"a band with no inner line", comb, {9, 5}, 0},
      {"an empty band", comb, {3, 0}, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(frames::combFigure(viewOf(c.picture, 8), c.band), c.figure) << c.what;
}

TEST(CombFigure, CountsOnlyTheChosenBytesOfEachPixel) {
  // BGRx: the fourth byte combs, the colour does not.
  std::vector<uint8_t> bytes;
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 2; ++x) bytes.insert(bytes.end(), {9, 9, 9, static_cast<uint8_t>(y % 2 ? 255 : 0)});
  }
  EXPECT_DOUBLE_EQ(frames::combFigure(viewOf(bytes, 8), {0, 4}, {4, 3}), 0);
  EXPECT_DOUBLE_EQ(frames::combFigure(viewOf(bytes, 8), {0, 4}), 255 / 4.0);
}

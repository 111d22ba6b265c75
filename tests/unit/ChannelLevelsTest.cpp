#include "channels/ChannelLevels.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ChannelLevels, ChannelPercentageScalesTheGlobalLevel) {
  const struct {
    int32_t level, percent, expected;
  } cases[] = {
      {128, 100, 128},
      {128, 50, 64},
      {60000, 150, 90000},                // the mixer clamps it to 65535
      {255, -10, -25},                    // cut toward zero; the decoder clamps it to 0
      {65535, 40000, 26214000},           // the 32-bit product would already have wrapped negative
      {65535, INT32_MAX, INT32_MAX},      // beyond 32 bits: the largest level, never a wrapped one
      {65535, INT32_MIN, INT32_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(channels::scaledLevel(c.level, c.percent), c.expected) << c.level << " at " << c.percent << " %";
  }
}

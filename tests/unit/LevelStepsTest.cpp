#include "video/LevelSteps.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(LevelSteps, VolumesStepBy1638Within0To65535) {
  EXPECT_EQ(video::stepVolume(0, true), 1638);
  EXPECT_EQ(video::stepVolume(65000, true), 65535);
  EXPECT_EQ(video::stepVolume(65535, true), 65535);
  EXPECT_EQ(video::stepVolume(3276, false), 1638);
  EXPECT_EQ(video::stepVolume(1000, false), 0);
}

TEST(LevelSteps, VolumeShownAsTruncatedPercentage) {
  const struct {
    int32_t volume, percent;
  } cases[] = {{0, 0}, {1638, 2}, {32767, 49}, {32768, 50}, {65534, 99}, {65535, 100}};
  for (const auto& c : cases) EXPECT_EQ(video::volumePercent(c.volume), c.percent) << c.volume;
}

TEST(LevelSteps, ChannelPercentageScalesTheGlobalLevel) {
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
    EXPECT_EQ(video::scaledLevel(c.level, c.percent), c.expected) << c.level << " at " << c.percent << " %";
  }
}

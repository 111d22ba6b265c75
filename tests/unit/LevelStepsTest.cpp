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

#include "video/LevelSteps.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(LevelSteps, PictureLevelsStepWithin0To255) {
  const struct {
    int32_t level;
    bool up, shift;
    int32_t expected;
  } cases[] = {
      {100, true, false, 101}, {100, false, false, 99}, {100, true, true, 105}, {100, false, true, 95},
      {252, true, true, 255},  {255, true, false, 255}, {0, false, false, 0},   {3, false, true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(video::stepPictureLevel(c.level, c.up, c.shift), c.expected)
        << c.level << (c.up ? " up" : " down") << (c.shift ? " with Shift" : "");
  }
}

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

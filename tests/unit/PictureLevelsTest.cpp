// The picture-level table: the keys find their level, steps stay within each level's bounds, and the card
// gets the level through the channel's own percentage (hue has none).
#include "video/PictureLevels.h"

#include <gtest/gtest.h>

#include "channels/Channel.h"
#include "video/VirtualKeys.h"

namespace {

using video::pictureLevels;

TEST(PictureLevels, KeysFindTheirLevelAndDirection) {
  const struct {
    int key;
    int level;
    bool up;
  } cases[] = {
      {vk::prior, video::brightnessLevel, true}, {vk::next, video::brightnessLevel, false},
      {vk::home, video::contrastLevel, true},    {vk::end, video::contrastLevel, false},
      {vk::insert, video::saturationLevel, true}, {vk::del, video::saturationLevel, false},
  };
  for (const auto& c : cases) {
    bool up = !c.up;
    EXPECT_EQ(video::pictureLevelForKey(c.key, up), &pictureLevels[c.level]) << c.key;
    EXPECT_EQ(up, c.up) << c.key;
  }
  bool up = false;
  EXPECT_EQ(video::pictureLevelForKey(0, up), nullptr);  // hue has no key, and 0 is no key
  EXPECT_EQ(video::pictureLevelForKey(vk::up, up), nullptr);
}

TEST(PictureLevels, StepsStayWithinEachLevelsBounds) {
  const struct {
    int level;
    int32_t value;
    bool up, shift;
    int32_t expected;
  } cases[] = {
      {video::brightnessLevel, 100, true, false, 101}, {video::brightnessLevel, 100, false, true, 95},
      {video::brightnessLevel, 252, true, true, 255},  {video::contrastLevel, 255, true, false, 255},
      {video::saturationLevel, 0, false, false, 0},    {video::saturationLevel, 3, false, true, 0},
      {video::hueLevel, -126, false, true, -128},      {video::hueLevel, 125, true, true, 127},
      {video::hueLevel, 0, false, false, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(video::stepLevel(pictureLevels[c.level], c.value, c.up, c.shift), c.expected)
        << pictureLevels[c.level].name << " " << c.value << (c.up ? " up" : " down") << (c.shift ? " Shift" : "");
  }
  EXPECT_EQ(video::boundLevel(pictureLevels[video::hueLevel], -300), -128);
  EXPECT_EQ(video::boundLevel(pictureLevels[video::contrastLevel], 300), 255);
}

TEST(PictureLevels, CardGetsTheChannelsPercentageExceptForHue) {
  Channel channel("City Two", 17525);
  channel.setBrightnessPercent(50);
  channel.setContrastPercent(200);
  channel.setSaturationPercent(80);
  EXPECT_EQ(video::cardLevel(pictureLevels[video::brightnessLevel], 100, channel), 50);
  EXPECT_EQ(video::cardLevel(pictureLevels[video::contrastLevel], 100, channel), 200);
  EXPECT_EQ(video::cardLevel(pictureLevels[video::saturationLevel], 100, channel), 80);
  EXPECT_EQ(video::cardLevel(pictureLevels[video::hueLevel], -20, channel), -20);
}

// Reset returns the card to the levels its registers hold after power-on.
TEST(PictureLevels, PowerOnLevelsAreTheDecodersResetValues) {
  EXPECT_EQ(pictureLevels[video::brightnessLevel].powerOn, 128);
  EXPECT_EQ(pictureLevels[video::contrastLevel].powerOn, 0xD8 / 2);
  EXPECT_EQ(pictureLevels[video::saturationLevel].powerOn, 0xFE / 2);
  EXPECT_EQ(pictureLevels[video::hueLevel].powerOn, 0);
}

}  // namespace

// The user's mute with and without the mixer's mute switch.
#include "channels/MuteState.h"

#include <gtest/gtest.h>

namespace {

// Without a switch the volume is held at 0 while muted, whatever level a channel switch or a key asks for.
TEST(MuteState, WithoutASwitchTheVolumeIsHeldAtZero) {
  MuteState mute;
  mute.start(false, true);  // a switch state read from nowhere means nothing
  EXPECT_FALSE(mute.muted());
  EXPECT_FALSE(mute.foundOn());
  EXPECT_EQ(mute.audible(30000), 30000u);
  mute.toggle();
  EXPECT_EQ(mute.audible(30000), 0u);
  EXPECT_EQ(mute.audible(65535), 0u);
  EXPECT_TRUE(mute.end());  // a volume key
  EXPECT_EQ(mute.audible(31638), 31638u);
  EXPECT_FALSE(mute.end());
}

// With a switch the volume goes on as asked; the program starts as muted as the system was.
TEST(MuteState, WithASwitchTheVolumeGoesOnAndTheFoundStateIsKept) {
  MuteState mute;
  mute.start(true, true);
  EXPECT_TRUE(mute.muted());
  EXPECT_EQ(mute.audible(30000), 30000u);
  mute.toggle();
  EXPECT_FALSE(mute.muted());
  EXPECT_TRUE(mute.foundOn());
  mute.start(true, false);
  EXPECT_FALSE(mute.muted());
  EXPECT_FALSE(mute.foundOn());
}

}  // namespace

/*
 * Pins the setting numbers 0 to 4 to their deinterlace modes, to the names of those modes and to
 * the cycle of stepping, which runs from off up to motion adaptive and then back to off.
 */
#include "frames/DeinterlaceMode.h"

#include <gtest/gtest.h>

using frames::DeinterlaceMode;

TEST(DeinterlaceMode, SettingValuesNamesAndTheKeysStep) {
  const struct {
    int32_t setting;
    DeinterlaceMode mode;
    const char* name;
    DeinterlaceMode next;
  } cases[] = {
      {0, DeinterlaceMode::off, "Off", DeinterlaceMode::weave},
      {1, DeinterlaceMode::weave, "Weave", DeinterlaceMode::bob},
      {2, DeinterlaceMode::bob, "Bob", DeinterlaceMode::blend},
      {3, DeinterlaceMode::blend, "Blend", DeinterlaceMode::motionAdaptive},
      {4, DeinterlaceMode::motionAdaptive, "Motion adaptive", DeinterlaceMode::off},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(frames::deinterlaceModeFromSetting(c.setting), c.mode) << c.setting;
    EXPECT_STREQ(frames::deinterlaceModeName(c.mode), c.name) << c.setting;
    EXPECT_EQ(frames::nextDeinterlaceMode(c.mode), c.next) << c.setting;
  }
}

TEST(DeinterlaceMode, StoredValuesOutOfRangeAreOff) {
  for (int32_t value : {-1, 5, 99, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(frames::deinterlaceModeFromSetting(value), DeinterlaceMode::off) << value;
  }
  // A cast can make a mode that no enumerator has. It is named as off and steps as off does, so 7
  // goes to weave and not to 8.
  EXPECT_STREQ(frames::deinterlaceModeName(static_cast<DeinterlaceMode>(7)), "Off");
  EXPECT_EQ(frames::nextDeinterlaceMode(static_cast<DeinterlaceMode>(7)), DeinterlaceMode::weave);
}

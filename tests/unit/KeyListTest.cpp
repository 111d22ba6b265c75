// The list of keys is made from the handling's own tables: every row of them appears, named as its keycap.
#include "video/KeyList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "video/InputTables.h"
#include "video/KeyNames.h"
#include "video/PictureLevels.h"
#include "video/VirtualKeys.h"

namespace {

using video::KeyListRow;

bool contains(const std::vector<KeyListRow>& rows, const KeyListRow& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

TEST(KeyNames, KeysAndAcceleratorsReadAsTheirKeycaps) {
  const struct {
    unsigned char flags;
    int key;
    const char* name;
  } cases[] = {
      {accel::virtualKey, vk::prior, "Page Up"},
      {accel::virtualKey, vk::f1 + 4, "F5"},
      {accel::virtualKey, vk::divide, "Keypad /"},
      {accel::virtualKey, vk::numpad0 + 7, "Keypad 7"},
      {accel::virtualKey | accel::control, 'C', "Ctrl+C"},
      {accel::virtualKey | accel::control | accel::alt, 'X', "Ctrl+Alt+X"},
      {accel::virtualKey | accel::control, vk::back, "Ctrl+Backspace"},
      {accel::virtualKey | accel::shift, vk::f24, "Shift+F24"},
      {0, 'q', "q"},  // a character entry
      {accel::virtualKey, 0xFF, "Key 0xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(video::acceleratorName(c.flags, c.key), c.name);
}

TEST(KeyList, EveryRowOfTheTablesAppears) {
  const std::vector<video::Accelerator> accelerators{{accel::virtualKey | accel::alt, 'Z', 1059, "Mosaic on or off"},
                                                     {accel::virtualKey, vk::f1, 40002, "Zoom 25 %"},
                                                     {accel::virtualKey, 'Q', 12345, ""}};
  std::vector<KeyListRow> rows = video::keyListRows(accelerators);
  size_t expected = 0;
  for (const video::KeyRow& row : video::keyRows()) {
    ++expected;
    bool listed = std::any_of(rows.begin(), rows.end(), [&](const KeyListRow& r) {
      return r.action == row.description && r.key.rfind(video::keyName(row.firstKey), 0) == 0;
    });
    EXPECT_TRUE(listed) << row.description;
  }
  for (const video::MouseRow& row : video::mouseRows()) {
    ++expected;
    EXPECT_TRUE(contains(rows, {row.name, row.description})) << row.name;
  }
  for (const video::MediaRow& row : video::mediaRows()) {
    ++expected;
    EXPECT_TRUE(contains(rows, {row.name, row.description})) << row.name;
  }
  EXPECT_TRUE(contains(rows, {"Page Up", "Brightness + 1 (Shift: + 5)"}));
  EXPECT_TRUE(contains(rows, {"Delete", "Saturation - 1 (Shift: - 5)"}));
  EXPECT_TRUE(contains(rows, {"Alt+Z", "Mosaic on or off"}));
  EXPECT_TRUE(contains(rows, {"F1", "Zoom 25 %"}));
  EXPECT_TRUE(contains(rows, {"Q", "Command 12345"}));  // a command no row names still shows
  EXPECT_TRUE(contains(rows, {"Keypad 0 to 9",
                              video::keyRowFor(vk::numpad0 + 5)->description}));
  expected += 6 + accelerators.size();  // three levels with two keys each; hue has none
  EXPECT_EQ(rows.size(), expected);
}

TEST(InputTables, LookUpsFindTheirRows) {
  EXPECT_EQ(video::keyRowFor(vk::numpad0)->action, video::KeyAction::keypadDigit);
  EXPECT_EQ(video::keyRowFor(vk::numpad9)->action, video::KeyAction::keypadDigit);
  EXPECT_EQ(video::keyRowFor('M')->action, video::KeyAction::mute);
  EXPECT_EQ(video::keyRowFor('S')->action, video::KeyAction::snapshot);
  EXPECT_EQ(video::keyRowFor(vk::prior), nullptr);  // a picture-level key, in the level table
  EXPECT_EQ(video::mouseRowFor(mouse::leftButtonDown, false)->action, video::MouseAction::dragWindow);
  EXPECT_EQ(video::mouseRowFor(mouse::leftButtonDown, true)->action, video::MouseAction::pickMosaicCell);
  EXPECT_EQ(video::mouseRowFor(mouse::middleButtonDown, true), nullptr);
  EXPECT_EQ(video::mediaRowFor(appcommand::mediaPlayPause)->action, video::MediaAction::nothing);
  EXPECT_EQ(video::mediaRowFor(appcommand::channelDown)->action, video::MediaAction::channelDown);
  EXPECT_EQ(video::mediaRowFor(46), nullptr);  // APPCOMMAND_MEDIA_PLAY goes on to the default handling
}

}  // namespace

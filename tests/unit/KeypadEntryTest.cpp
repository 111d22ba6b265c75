#include "video/KeypadEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int numpad(int digit) { return video::keypad::digit0 + digit; }
constexpr int vkA = 0x41;
constexpr int vkMultiply = 0x6A;  // the key after keypad 9

struct Key {
  bool down;
  int virtualKey;
};
Key down(int vk) { return {true, vk}; }
Key up(int vk) { return {false, vk}; }

// The channels a sequence of key events selects, in order, "-" where a key selects none.
std::string channelsSelected(const std::vector<Key>& keys) {
  video::KeypadEntry entry;
  std::string out;
  for (const Key& key : keys) {
    std::optional<int> channel = key.down ? entry.keyDown(key.virtualKey) : entry.keyUp(key.virtualKey);
    if (!out.empty()) out += ' ';
    out += channel ? std::to_string(*channel) : "-";
  }
  return out;
}

}  // namespace

TEST(KeypadEntry, OneAndTwoDigitEntries) {
  const struct {
    const char* what;
    std::vector<Key> keys;
    const char* selected;
  } cases[] = {
      {"a digit pressed and released alone", {down(numpad(4)), up(numpad(4))}, "- 4"},
      {"zero alone is the external input", {down(numpad(0)), up(numpad(0))}, "- 0"},
      {"second digit while the first is held",
       {down(numpad(1)), down(numpad(2)), up(numpad(2)), up(numpad(1))}, "- 12 - -"},
      {"released in the other order", {down(numpad(1)), down(numpad(2)), up(numpad(1)), up(numpad(2))},
       "- 12 - -"},
      {"further digits pair with the held first one",
       {down(numpad(1)), down(numpad(2)), down(numpad(3)), up(numpad(3)), up(numpad(2)), up(numpad(1))},
       "- 12 13 - - -"},
      {"keyboard repeat doubles the digit", {down(numpad(4)), down(numpad(4)), down(numpad(4)), up(numpad(4))},
       "- 44 44 -"},
      {"a new entry after a finished one",
       {down(numpad(1)), down(numpad(2)), up(numpad(2)), up(numpad(1)), down(numpad(5)), up(numpad(5))},
       "- 12 - - - 5"},
      {"other keys change nothing", {down(numpad(7)), down(vkA), up(vkMultiply), up(numpad(7))}, "- - - 7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(channelsSelected(c.keys), c.selected) << c.what;
  }
}

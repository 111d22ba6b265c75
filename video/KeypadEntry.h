// The two-digit channel entry on the numeric keypad: a digit pressed and released alone selects that
// channel; a second digit pressed while the first is held selects the two-digit number.
#pragma once

#include <optional>

namespace video {

// Virtual keys of the keypad digits (Num Lock on).
namespace keypad {
constexpr int digit0 = 0x60;  // VK_NUMPAD0
constexpr int digit9 = 0x69;  // VK_NUMPAD9
constexpr bool isDigit(int virtualKey) { return virtualKey >= digit0 && virtualKey <= digit9; }
constexpr int digitOf(int virtualKey) { return virtualKey - digit0; }
}  // namespace keypad

class KeypadEntry {
 public:
  // Each returns the channel to switch to, or none. Keys other than the keypad digits change nothing.
  std::optional<int> keyDown(int virtualKey);
  std::optional<int> keyUp(int virtualKey);

 private:
  int digitCount = 0;      // digits pressed in the current entry, 0 to 2
  int firstDigitKey = -1;  // the virtual key of its first digit
};

}  // namespace video

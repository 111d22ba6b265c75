#include "video/KeypadEntry.h"

namespace video {

std::optional<int> KeypadEntry::keyDown(int virtualKey) {
  if (!keypad::isDigit(virtualKey)) return std::nullopt;
  if (digitCount < 2) ++digitCount;
  if (digitCount == 1) {
    firstDigitKey = virtualKey;
    return std::nullopt;
  }
  // With the first digit still held, every further press (or the keyboard's repeat) pairs with it.
  return 10 * keypad::digitOf(firstDigitKey) + keypad::digitOf(virtualKey);
}

std::optional<int> KeypadEntry::keyUp(int virtualKey) {
  if (!keypad::isDigit(virtualKey)) return std::nullopt;
  const bool alone = digitCount == 1;
  digitCount = 0;
  if (alone) return keypad::digitOf(virtualKey);
  return std::nullopt;
}

}  // namespace video

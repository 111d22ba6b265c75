// Keys by the names their keycaps carry, for the list of keys: "Page Up", "Keypad +", "F5", "Ctrl+Alt+X".
#pragma once

#include <string>

namespace video {

std::string keyName(int virtualKey);
// An accelerator entry: its modifiers (ACCEL.fVirt) and its key.
std::string acceleratorName(unsigned char flags, int key);

}  // namespace video

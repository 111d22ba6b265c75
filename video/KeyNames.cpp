#include "video/KeyNames.h"

#include <cstdio>

#include "video/VirtualKeys.h"

namespace video {

namespace {

struct NamedKey {
  int key;
  const char* name;
};

constexpr NamedKey namedKeys[] = {
    {vk::back, "Backspace"},   {vk::enter, "Enter"},        {vk::space, "Space"},
    {vk::prior, "Page Up"},    {vk::next, "Page Down"},     {vk::end, "End"},
    {vk::home, "Home"},        {vk::left, "Left arrow"},    {vk::up, "Up arrow"},
    {vk::right, "Right arrow"}, {vk::down, "Down arrow"},   {vk::insert, "Insert"},
    {vk::del, "Delete"},       {vk::multiply, "Keypad *"},  {vk::add, "Keypad +"},
    {vk::subtract, "Keypad -"}, {vk::decimal, "Keypad ."},  {vk::divide, "Keypad /"},
};

std::string formatted(const char* format, int value) {
  char text[32];
  snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string keyName(int virtualKey) {
  for (const NamedKey& named : namedKeys)
    if (named.key == virtualKey) return named.name;
  if ((virtualKey >= vk::digit0 && virtualKey <= vk::digit9) || (virtualKey >= vk::letterA && virtualKey <= vk::letterZ))
    return std::string(1, static_cast<char>(virtualKey));
  if (virtualKey >= vk::numpad0 && virtualKey <= vk::numpad9) return formatted("Keypad %i", virtualKey - vk::numpad0);
  if (virtualKey >= vk::f1 && virtualKey <= vk::f24) return formatted("F%i", virtualKey - vk::f1 + 1);
  return formatted("Key 0x%02X", virtualKey);
}

std::string acceleratorName(unsigned char flags, int key) {
  std::string name;
  if (flags & accel::control) name += "Ctrl+";
  if (flags & accel::alt) name += "Alt+";
  if (flags & accel::shift) name += "Shift+";
  // An entry without FVIRTKEY names a character, not a key.
  return name + (flags & accel::virtualKey ? keyName(key) : std::string(1, static_cast<char>(key)));
}

}  // namespace video

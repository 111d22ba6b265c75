#include "platform/AnsiText.h"

#include <cstdint>

namespace platform {

namespace {

// Windows-1252 where it differs from Latin-1: the characters of bytes 0x80 to 0x9F (0 where none).
constexpr uint16_t windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
constexpr uint8_t firstHighByte = 0x80, firstLatin1Byte = 0xA0;

char windows1252(uint32_t codePoint) {
  if (codePoint < firstHighByte || (codePoint >= firstLatin1Byte && codePoint <= 0xFF))
    return static_cast<char>(codePoint);
  for (int i = 0; i < 32; ++i)
    if (windows1252High[i] != 0 && windows1252High[i] == codePoint) return static_cast<char>(firstHighByte + i);
  return ansiReplacement;
}

// One UTF-8 character from text[at]: its code point and length; false for a byte that starts none, a cut
// or overlong sequence, a surrogate or a code point past U+10FFFF (its first byte is then replaced alone).
bool decode(std::string_view text, size_t at, uint32_t& codePoint, size_t& length) {
  const uint8_t first = static_cast<uint8_t>(text[at]);
  uint32_t lowest;
  if (first < 0x80) { codePoint = first; length = 1; return true; }
  if (first >= 0xC2 && first <= 0xDF) { codePoint = first & 0x1F; length = 2; lowest = 0x80; }
  else if (first >= 0xE0 && first <= 0xEF) { codePoint = first & 0x0F; length = 3; lowest = 0x800; }
  else if (first >= 0xF0 && first <= 0xF4) { codePoint = first & 0x07; length = 4; lowest = 0x10000; }
  else return false;
  if (at + length > text.size()) return false;
  for (size_t i = 1; i < length; ++i) {
    const uint8_t next = static_cast<uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return false;
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  return codePoint >= lowest && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

}  // namespace

std::string ansiFromUtf8(std::string_view utf8) {
  std::string ansi;
  ansi.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    uint32_t codePoint = 0;
    size_t length = 1;
    if (decode(utf8, at, codePoint, length)) {
      ansi += windows1252(codePoint);
      at += length;
    } else {
      ansi += ansiReplacement;
      ++at;
    }
  }
  return ansi;
}

}  // namespace platform

/*
 * Turns stored text into buffers, integers and bytes, and bytes back into text. Each function
 * works from its arguments alone. The struct pair shares one layout, two characters a byte and
 * then the sum, but the reader accepts digits beyond F that the writer does not produce.
 */
#include "settings/ProfileValues.h"

#include <algorithm>
#include <cstring>

uint32_t copyProfileValue(char* buffer, uint32_t size, std::string_view value) {
  if (size == 0) return 0;
  const char* text = value.data();
  size_t length = std::min(value.size(), value.find('\0'));
  bool quoted = length > 1 && (text[0] == '"' || text[0] == '\'') && text[length - 1] == text[0];
  if (quoted) {
    ++text;
    --length;
  }
  size_t copied = length < size - 1 ? length : size - 1;
  memcpy(buffer, text, copied);
  // The closing quote is still counted in length, so it is dropped here. "abc" with its quotes
  // gives abc for size 5, but ab for size 4 as well as 3. The check on copied keeps a value of two
  // bare quotes from wrapping below zero when size is 1.
  if (quoted && size >= length && copied > 0) --copied;
  buffer[copied] = '\0';
  return static_cast<uint32_t>(copied);
}

std::string trimProfileDefault(const char* text) {
  std::string s = text ? text : "";
  size_t end = s.size();
  while (end > 1 && s[end - 1] == ' ') --end;
  s.resize(end);
  return s;
}

namespace {

int digitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d < base ? d : -1;
}

// Letters count on from 10 to 35, which the platform accepts in the struct form.
int structDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

bool structByte(const char* pair, uint8_t& byte) {
  int high = structDigit(pair[0]);
  if (high < 0) return false;
  int low = structDigit(pair[1]);
  if (low < 0) return false;
  byte = static_cast<uint8_t>(high * 16 + low);
  return true;
}

}  // namespace

int32_t parseProfileInt(const char* text) {
  const char* p = text;
  while (static_cast<unsigned char>(*p) >= 1 && static_cast<unsigned char>(*p) <= 0x20) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int base = 10;
  if (p[0] == '0') {
    if (p[1] == 'x') base = 16;
    else if (p[1] == 'o') base = 8;
    else if (p[1] == 'b') base = 2;
    if (base != 10) p += 2;
  }
  // Unsigned, so that overflow wraps instead of being undefined: 4294967295 comes back as -1.
  uint32_t value = 0;
  for (int d; (d = digitValue(*p, base)) >= 0; ++p) value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::string encodeProfileStruct(const void* data, size_t size) {
  static const char hex[] = "0123456789ABCDEF";
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  std::string text;
  text.reserve(size * 2 + 2);
  uint8_t sum = 0;
  // The extra round writes the sum itself: bytes 01 FF add up to 0x100, kept as 00, and give
  // 01FF00.
  for (size_t i = 0; i <= size; ++i) {
    uint8_t b = i < size ? bytes[i] : sum;
    if (i < size) sum = static_cast<uint8_t>(sum + b);
    text += hex[b >> 4];
    text += hex[b & 0x0F];
  }
  return text;
}

bool decodeProfileStruct(std::string_view text, void* data, size_t size) {
  // Text past the checksum is ignored. Eight bytes need at least 18 characters.
  if (text.size() / 2 < size + 1) return false;
  uint8_t* bytes = static_cast<uint8_t*>(data);
  uint8_t sum = 0;
  for (size_t i = 0; i < size; ++i) {
    if (!structByte(text.data() + 2 * i, bytes[i])) return false;
    sum = static_cast<uint8_t>(sum + bytes[i]);
  }
  uint8_t checksum;
  return structByte(text.data() + 2 * size, checksum) && checksum == sum;
}

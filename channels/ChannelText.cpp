#include "channels/ChannelText.h"

#include <cstring>

namespace channel_text {

namespace {

bool isScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int digitIn(char c, uint32_t base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d >= 0 && static_cast<uint32_t>(d) < base ? d : -1;
}

}  // namespace

bool readNumber(const char*& p, int32_t& value) {
  const char* q = p;
  while (isScanSpace(*q)) ++q;
  bool negative = *q == '-';
  if (*q == '-' || *q == '+') ++q;
  uint32_t base = 10;
  if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) {
    base = 16;
    q += 2;
  } else if (q[0] == '0') {
    base = 8;
  }
  if (digitIn(*q, base) < 0) return false;
  uint32_t result = 0;
  for (int d; (d = digitIn(*q, base)) >= 0; ++q) result = result * base + static_cast<uint32_t>(d);
  value = static_cast<int32_t>(negative ? 0u - result : result);
  p = q;
  return true;
}

bool readName(const char*& p, char* name, size_t size) {
  size_t length = 0;
  while (length + 1 < size && p[length] != '\0' && p[length] != ';' && p[length] != '\n') ++length;
  if (length == 0) return false;
  memcpy(name, p, length);
  name[length] = '\0';
  p += length;
  return true;
}

}  // namespace channel_text

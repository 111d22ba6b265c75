/*
 * Works in two steps on a file's stream: the declaration at its start is recognised and rewritten
 * to name UTF-8, then the bytes after it are converted with the encoding found. Each byte converts
 * on its own, without state, so the text may be passed in pieces cut anywhere.
 */
#include "guide/SingleByteEncoding.h"

#include <cstdint>

namespace guide {

namespace {

struct EncodingName {
  const char* name;
  SingleByte encoding;
};
// Names must be in lower case here, because sameName lowers only the file's side of the
// comparison.
constexpr EncodingName names[] = {
    {"iso-8859-1", SingleByte::windows1252}, {"latin1", SingleByte::windows1252},
    {"iso_8859-1", SingleByte::windows1252}, {"windows-1252", SingleByte::windows1252},
    {"cp1252", SingleByte::windows1252},     {"iso-8859-15", SingleByte::iso8859_15},
    {"latin-9", SingleByte::iso8859_15},     {"iso_8859-15", SingleByte::iso8859_15},
};
constexpr std::string_view utf8Name = "UTF-8";

// windows-1252's characters of 0x80 to 0x9F; its five unused bytes are read as the C1 controls they are
// in ISO-8859-1.
constexpr uint16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// Where ISO-8859-15 differs from ISO-8859-1.
struct Difference {
  uint8_t byte;
  uint16_t codePoint;
};
constexpr Difference latin9[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                                 {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, const char* b) {
  std::string_view other(b);
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != other[i]) return false;
  return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

uint32_t codePoint(uint8_t byte, SingleByte encoding) {
  if (encoding == SingleByte::iso8859_15) {
    for (const Difference& d : latin9)
      if (d.byte == byte) return d.codePoint;
    // Bytes outside the table keep their value, 0x80 to 0x9F too, which stay control characters in
    // this encoding.
    return byte;
  }
  return byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : byte;
}

}  // namespace

SingleByte takeSingleByteEncoding(std::string& prefix, size_t& after) {
  // Stays 0, with prefix unchanged, whenever none is returned.
  after = 0;
  if (prefix.compare(0, 5, "<?xml") != 0) return SingleByte::none;
  const size_t end = prefix.find("?>");
  // The declaration must lie whole within prefix; one that is cut short counts as none.
  if (end == std::string::npos) return SingleByte::none;
  size_t at = prefix.find("encoding", 5);
  if (at == std::string::npos || at > end) return SingleByte::none;
  at += 8;
  while (at < end && isSpace(prefix[at])) ++at;
  if (at >= end || prefix[at] != '=') return SingleByte::none;
  ++at;
  while (at < end && isSpace(prefix[at])) ++at;
  if (at >= end || (prefix[at] != '"' && prefix[at] != '\'')) return SingleByte::none;
  const size_t valueStart = at + 1;
  // The value ends at the same kind of quote that opened it, single or double.
  const size_t valueEnd = prefix.find(prefix[at], valueStart);
  if (valueEnd == std::string::npos || valueEnd > end) return SingleByte::none;
  const std::string_view value(prefix.data() + valueStart, valueEnd - valueStart);
  for (const EncodingName& n : names) {
    if (!sameName(value, n.name)) continue;
    // value points into prefix, so its characters are no longer valid after this; only its size is
    // used below.
    prefix.replace(valueStart, value.size(), utf8Name);
    // Moves the end of the declaration by the difference in name length. With "?>" at 41 and the
    // ten characters of iso-8859-1 replaced by five, after is 41 + 2 + 5 - 10 = 38.
    after = end + 2 + utf8Name.size() - value.size();
    return n.encoding;
  }
  return SingleByte::none;
}

void appendAsUtf8(std::string& out, std::string_view bytes, SingleByte encoding) {
  // Leaves an eighth for growth, as only bytes from 0x80 up take more room; the string still grows
  // if that is too little.
  out.reserve(out.size() + bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    const uint8_t byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    const uint32_t code = codePoint(byte, encoding);
    if (code < 0x800) {
      // 0xE9 becomes C3 A9: the lead byte takes the upper bits, the shared last line the lower
      // six.
      out += static_cast<char>(0xC0 | code >> 6);
    } else {
      // The euro, 0x20AC, becomes E2 82 AC. The tables hold 16-bit values, so three bytes are
      // enough.
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace guide

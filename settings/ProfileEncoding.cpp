/*
 * Turns a file's bytes into an inner text and back, and carries the program's ANSI strings into
 * and out of that inner form. The byte order mark picks the encoding on the way in and is taken
 * off; the caller keeps the encoding and the tail and hands both back on the way out, where the
 * mark returns. UTF-16 passes through UTF-8 one code point at a time, lone surrogates included, so
 * that a save can restore them. Nothing is remembered between calls.
 */
#include "settings/ProfileEncoding.h"

#include <cstdint>
#include <utility>

namespace {

constexpr char utf8Mark[] = "\xEF\xBB\xBF";
constexpr char32_t replacement = 0xFFFD;

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes map to the control characters of the same
// value, as the platform's table has them. Everything else is Latin-1.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ansiToUnicode(unsigned char c) {
  return (c >= 0x80 && c < 0xA0) ? cp1252High[c - 0x80] : c;
}

// Undoes ansiToUnicode by searching the same table: U+20AC sits at index 0 and gives 0x80. U+0080
// itself is not in the table and becomes '?'.
char unicodeToAnsi(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (cp1252High[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

// Surrogates are not refused here: a lone 0xD800 becomes ED A0 80, which nextUtf8 takes back only
// with allowSurrogates.
void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// One code point from UTF-8 at position i. A bad sequence yields U+FFFD for its longest valid start
// (the usual rule of substitution). With allowSurrogates, the three-byte forms of lone surrogates that a
// UTF-16 file brought in are taken back as they are.
char32_t nextUtf8(const std::string& s, size_t& i, bool allowSurrogates) {
  // The caller must have i inside s. At least this one byte is consumed whatever follows, so the
  // loops over a text come to an end.
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int more;
  char32_t u;
  // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so these bytes,
  // like a stray continuation byte, are replaced one at a time.
  if (c >= 0xC2 && c <= 0xDF) { more = 1; u = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { more = 2; u = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { more = 3; u = c & 0x07; }
  else return replacement;
  for (int k = 0; k < more; ++k) {
    if (i >= s.size()) return replacement;
    unsigned char d = static_cast<unsigned char>(s[i]);
    unsigned char low = 0x80, high = 0xBF;
    // Only the second byte has narrower limits: after E0 and F0 they shut out overlong forms,
    // after ED surrogates, after F4 values above U+10FFFF.
    if (k == 0 && c == 0xE0) low = 0xA0;
    if (k == 0 && c == 0xED && !allowSurrogates) high = 0x9F;
    if (k == 0 && c == 0xF0) low = 0x90;
    if (k == 0 && c == 0xF4) high = 0x8F;
    // The byte that breaks the sequence is not consumed, since it may start a character: E2 82 41
    // gives U+FFFD and then 'A'.
    if (d < low || d > high) return replacement;
    u = (u << 6) | (d & 0x3F);
    ++i;
  }
  return u;
}

std::string sanitizeUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) appendUtf8(out, nextUtf8(s, i, false));
  return out;
}

std::string utf16ToUtf8(const std::string& bytes, size_t start, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() - start);
  auto unit = [&](size_t i) -> char16_t {
    unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  for (size_t i = start; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    // A pair needs both bytes of the low unit in range. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600; a high unit without its partner goes out alone.
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      char16_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    appendUtf8(out, u);
  }
  return out;
}

void appendUtf16(std::string& out, char32_t u, bool bigEndian) {
  auto put = [&](char16_t w) {
    char hi = static_cast<char>(w >> 8), lo = static_cast<char>(w & 0xFF);
    if (bigEndian) { out += hi; out += lo; } else { out += lo; out += hi; }
  };
  if (u >= 0x10000) {
    put(static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)));
    put(static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF)));
  } else {
    put(static_cast<char16_t>(u));
  }
}

bool startsWith(const std::string& s, const char* mark, size_t length) {
  return s.size() >= length && s.compare(0, length, mark, length) == 0;
}

bool startsWithMark(const std::string& s) {
  return startsWith(s, utf8Mark, 3) || startsWith(s, "\xFF\xFE", 2) || startsWith(s, "\xFE\xFF", 2);
}

}  // namespace

DecodedProfile decodeProfile(std::string bytes) {
  if (startsWith(bytes, utf8Mark, 3)) return {ProfileEncoding::utf8, bytes.erase(0, 3), ""};
  bool bigEndian = startsWith(bytes, "\xFE\xFF", 2);
  if (bigEndian || startsWith(bytes, "\xFF\xFE", 2)) {
    // The mark is two bytes long, so an odd size means one byte is left over after the last unit;
    // the conversion stops before it.
    std::string tail = bytes.size() % 2 ? bytes.substr(bytes.size() - 1) : "";
    return {bigEndian ? ProfileEncoding::utf16be : ProfileEncoding::utf16le, utf16ToUtf8(bytes, 2, bigEndian), tail};
  }
  return {ProfileEncoding::ansi, std::move(bytes), ""};
}

std::string encodeProfile(ProfileEncoding encoding, const std::string& text, const std::string& tail) {
  switch (encoding) {
    case ProfileEncoding::ansi: return startsWithMark(text) ? "\r\n" + text : text;
    case ProfileEncoding::utf8: return utf8Mark + text;
    case ProfileEncoding::utf16le:
    case ProfileEncoding::utf16be: {
      bool bigEndian = encoding == ProfileEncoding::utf16be;
      std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
      out.reserve(2 + text.size() * 2 + tail.size());
      for (size_t i = 0; i < text.size();) appendUtf16(out, nextUtf8(text, i, true), bigEndian);
      return out + tail;
    }
  }
  return text;
}

std::string ansiToInner(ProfileEncoding encoding, std::string_view ansi) {
  if (encoding == ProfileEncoding::ansi) return std::string(ansi);
  std::string out;
  out.reserve(ansi.size());
  for (unsigned char c : ansi) appendUtf8(out, ansiToUnicode(c));
  return out;
}

// For ED A0 80 a UTF-8 file gives three '?', since each byte is replaced on its own, while a
// UTF-16 file gives a single one.
std::string innerToAnsi(ProfileEncoding encoding, std::string_view inner) {
  if (encoding == ProfileEncoding::ansi) return std::string(inner);
  // Lone surrogates come from a UTF-16 file and are one unit each; in a UTF-8 file they are invalid.
  const std::string text = encoding == ProfileEncoding::utf8 ? sanitizeUtf8(std::string(inner)) : std::string(inner);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t u = nextUtf8(text, i, true);
    if (u >= 0x10000) out += "??";  // a surrogate pair is two units, each without an ANSI place
    else out += unicodeToAnsi(u);
  }
  return out;
}

// The guide's UTF-8 text in the ANSI code page (Windows-1252 here), with "?" for what it lacks.
#include "platform/AnsiText.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiText, Utf8ToWindows1252) {
  const struct {
    std::string utf8, ansi;
  } cases[] = {
      {"News", "News"},
      {"Caf\xC3\xA9 \xC3\x9C" "ber", "Caf\xE9 \xDC" "ber"},          // Latin-1 letters
      {"\xE2\x82\xAC 5 \xE2\x80\x93 \xC5\x93", "\x80 5 \x96 \x9C"},  // the euro, a dash, oe: the code page's extras
      {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},                            // Japanese: not in the code page
      {"\xF0\x9F\x93\xBA TV", "? TV"},                               // beyond the first plane
      {"\xC2\x81", "?"},                                             // a C1 control the code page leaves empty
      {"a\xFF" "b\xC3", "a?b?"},                                     // no UTF-8, and a cut character
      {"\xC0\xAF", "??"},                                            // an overlong "/"
      {"\xED\xA0\x80", "???"},                                       // a surrogate
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ansiFromUtf8(c.utf8), c.ansi) << c.utf8;
}

}  // namespace

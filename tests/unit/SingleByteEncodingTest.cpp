// Older grabbers' one-byte encodings handed to the parser as UTF-8, the declaration saying so.
#include "guide/SingleByteEncoding.h"

#include <gtest/gtest.h>

using guide::SingleByte;

namespace {

// The call edits the prefix in place and reports where the declaration ends; when it takes no
// encoding, the text stays as it was and the offset is 0.
TEST(SingleByteEncoding, DeclarationNamesTheEncoding) {
  const struct {
    std::string prefix;
    // ISO-8859-1 is expected as windows1252, which differs from it only in bytes 80 to 9F.
    SingleByte encoding;
    std::string after;  // the prefix afterwards, when an encoding was taken
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<tv>", SingleByte::windows1252,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>"},
      {"<?xml version='1.0' encoding = 'Windows-1252' ?><tv>", SingleByte::windows1252,
       "<?xml version='1.0' encoding = 'UTF-8' ?><tv>"},
      {"<?xml version=\"1.0\" encoding=\"iso-8859-15\"?>", SingleByte::iso8859_15,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><tv>", SingleByte::none, ""},
      {"<?xml version=\"1.0\"?><tv encoding=\"ISO-8859-1\">", SingleByte::none, ""},  // not in the declaration
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1", SingleByte::none, ""},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", SingleByte::none, ""},  // a UTF-8 mark
      {"<tv>", SingleByte::none, ""},
  };
  for (const auto& c : cases) {
    std::string prefix = c.prefix;
    // No case expects 99, so a call that left the offset unset would fail.
    size_t after = 99;
    EXPECT_EQ(guide::takeSingleByteEncoding(prefix, after), c.encoding) << c.prefix;
    EXPECT_EQ(prefix, c.encoding == SingleByte::none ? c.prefix : c.after) << c.prefix;
    // The offset counts in the rewritten text: in the first case "?>" is at 36, giving 38, where
    // the longer original name would have given 43.
    EXPECT_EQ(after, c.encoding == SingleByte::none ? 0 : c.after.find("?>") + 2) << c.prefix;
  }
}

TEST(SingleByteEncoding, BytesAsUtf8) {
  // Literals are split after \xDF and \x9F because the "e" that follows would be read as another
  // hex digit.
  const struct {
    std::string bytes;
    SingleByte encoding;
    std::string utf8;
  } cases[] = {
      {"Gro\xDF" "es K\xE4" "sefest", SingleByte::windows1252, "Gro\xC3\x9F" "es K\xC3\xA4" "sefest"},
      {"\x80 \x96 \x9C \x81", SingleByte::windows1252, "\xE2\x82\xAC \xE2\x80\x93 \xC5\x93 \xC2\x81"},
      {"\xA4 \xBD \xE9", SingleByte::iso8859_15, "\xE2\x82\xAC \xC5\x93 \xC3\xA9"},
      {"plain", SingleByte::iso8859_15, "plain"},
  };
  for (const auto& c : cases) {
    // The "<" already there must survive, since the call appends.
    std::string out = "<";
    guide::appendAsUtf8(out, c.bytes, c.encoding);
    EXPECT_EQ(out, "<" + c.utf8) << c.bytes;
  }
}

}  // namespace

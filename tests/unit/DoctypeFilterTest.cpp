// The document type declaration of grabbers' files taken out before the parser, DTDs of their own left in.
#include "guide/DoctypeFilter.h"

#include <gtest/gtest.h>

using guide::Doctype;

namespace {

// The text with the declaration's characters as spaces, its line ends kept.
std::string blanked(std::string text, const std::string& declaration) {
  size_t at = text.find(declaration);
  for (size_t i = at; i < at + declaration.size(); ++i)
    if (text[i] != '\r' && text[i] != '\n') text[i] = ' ';
  return text;
}

TEST(DoctypeFilter, BlanksOnlyAnOutsideDtdsDeclarationInTheProlog) {
  const struct {
    std::string text;
    Doctype result;
    std::string declaration;  // blanked out
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n<tv>", Doctype::blanked,
       "<!DOCTYPE tv SYSTEM \"xmltv.dtd\">"},
      {"\xEF\xBB\xBF<!-- made > by hand --><!DOCTYPE tv\r\n PUBLIC 'a>b' \"x.dtd\"><tv/>", Doctype::blanked,
       "<!DOCTYPE tv\r\n PUBLIC 'a>b' \"x.dtd\">"},
      {"<?xml version=\"1.0\"?><tv><!DOCTYPE x></tv>", Doctype::none, ""},
      {"<!DOCTYPE tv [<!ENTITY a \"aaaa\">]><tv>&a;</tv>", Doctype::ownDtd, ""},
      {"<!DOCTYPE tv SYSTEM \"xmltv.dtd", Doctype::notInThePrefix, ""},
      {"<?xml version=\"1.0\"", Doctype::notInThePrefix, ""},
      {"<!-- a long comment", Doctype::notInThePrefix, ""},
      {"   ", Doctype::notInThePrefix, ""},
      {"\xFF\xFE<\0t\0v\0>\0", Doctype::notInThePrefix, ""},  // UTF-16: not for this scan
      {"Not XML at all", Doctype::notInThePrefix, ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(guide::blankOutsideDoctype(text), c.result) << c.text;
    EXPECT_EQ(text, c.result == Doctype::blanked ? blanked(c.text, c.declaration) : c.text) << c.text;
  }
}

}  // namespace

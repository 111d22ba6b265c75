// The document after edits: its sections and entries are places in its text, so every edit must leave them
// where a fresh read of the edited text puts them.
#include "settings/ProfileDocument.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Every section and entry of the document, as a text to compare.
std::string outline(const ProfileDocument& document) {
  std::string out;
  for (size_t s = 0; s < document.sectionCount(); ++s) {
    out.append("[").append(document.sectionName(s)).append("]");
    for (size_t e = 0; e < document.entryCount(s); ++e) {
      ProfileEntry entry = document.entry(s, e);
      out.append(" ").append(entry.name);
      if (entry.hasValue) out.append("=").append(entry.value);
    }
    out.append("\n");
  }
  return out;
}

struct Edit {
  const char* section;
  const char* key;
  const char* value;
};

TEST(ProfileDocumentTest, EditsLeaveEveryPlaceWhereTheEditedTextPutsIt) {
  const std::string text = "top=1\r\n; note\r\n[A]\r\na=1\r\nvalueless\r\n=x\r\n\r\n[B]  junk\r\nb=2\nb2=\0z\r\n"
                           "[C]\r\nc=3"s;
  const Edit edits[] = {
      {"A", "a", "a much longer value"},  // grows the text before every later place
      {"B", "b", ""},                     // shrinks it
      {"A", "valueless", "v"},            // a line without "=" gets one
      {"A", "new", "n"},                  // a new key before the blank line, inside the text
      {"", "top", "0"},                   // the unnamed section, at the very start
      {"C", "d", "4"},                    // after a last line without a line end
      {"D", "e", "5"},                    // a new section at the end
      {"B", "b2", "[E]"},                 // still a key: "b2=[E]" is no header
      {"A", "a", "1\r\n[F]\r\nf=6"},      // a value with line ends: lines of their own, read again
      {"", "[G", "]"},                    // a key whose line "[G=]" reads as a header: read again
  };
  ProfileDocument document(text);
  for (const Edit& edit : edits) {
    EXPECT_TRUE(document.set(edit.section, edit.key, edit.value));
    EXPECT_EQ(outline(document), outline(ProfileDocument(document.text())))
        << "[" << edit.section << "] " << edit.key << " in " << document.text();
  }
  EXPECT_EQ(document.find("F", "f")->value, "6");
  EXPECT_FALSE(document.find("", "[G"));
  EXPECT_EQ(document.sectionName(1), "G=");
}

// A name or a value handed out by the document points into the text that the edit splices.
TEST(ProfileDocumentTest, SetTakesNamesAndValuesFromTheDocumentItself) {
  ProfileDocument document("[Main]\r\nfrom=a value\r\n[Other]\r\nx=1\r\n");
  EXPECT_TRUE(document.set(document.sectionName(2), "copy", document.find("Main", "from")->value));
  EXPECT_TRUE(document.set(document.sectionName(1), document.entry(1, 0).name, document.entry(2, 0).value));
  EXPECT_EQ(document.text(), "[Main]\r\nfrom=1\r\n[Other]\r\nx=1\r\ncopy=a value\r\n");
}

struct Removal {
  const char* section;
  const char* key;
  bool removed;
  const char* after;
};

// A key's line goes whole, line end and indentation included; every other line keeps its bytes.
TEST(ProfileDocumentTest, RemoveTakesOutTheKeysLineAndNothingElse) {
  const std::string text = "top=1\r\n[A]\r\n  a = 1 ; c\r\n;note\r\nb=2\nc=3\r[B]\r\nb=4\r\nb=5";
  const Removal removals[] = {
      {"a", "A", true, "top=1\r\n[A]\r\n;note\r\nb=2\nc=3\r[B]\r\nb=4\r\nb=5"},
      {"A", "c", true, "top=1\r\n[A]\r\n;note\r\nb=2\n[B]\r\nb=4\r\nb=5"},  // a lone CR ends a line too
      {"B", "b", true, "top=1\r\n[A]\r\n;note\r\nb=2\n[B]\r\nb=5"},        // the first of the name
      {"B", "b", true, "top=1\r\n[A]\r\n;note\r\nb=2\n[B]\r\n"},           // a last line without a line end
      {"B", "b", false, "top=1\r\n[A]\r\n;note\r\nb=2\n[B]\r\n"},
      {"C", "b", false, "top=1\r\n[A]\r\n;note\r\nb=2\n[B]\r\n"},
      {"", "top", true, "[A]\r\n;note\r\nb=2\n[B]\r\n"},
  };
  ProfileDocument document(text);
  for (const Removal& removal : removals) {
    EXPECT_EQ(document.remove(removal.section, removal.key), removal.removed) << removal.section << " " << removal.key;
    EXPECT_EQ(document.text(), removal.after);
    EXPECT_EQ(outline(document), outline(ProfileDocument(document.text())));
  }
  EXPECT_TRUE(document.set("A", "n", "1"));
  EXPECT_EQ(document.text(), "[A]\r\n;note\r\nb=2\nn=1\r\n[B]\r\n");

  // Between a lone CR and an LF the line stays blank: the two would end one line, and the lines around
  // would read as one.
  ProfileDocument joined("x\rk=1\n\ny=2");
  EXPECT_TRUE(joined.remove("", "k"));
  EXPECT_EQ(joined.text(), "x\r \n\ny=2");
}

}  // namespace

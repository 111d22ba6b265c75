// The private-profile text as the platform's profile calls see it: sections of entries, read line by line
// the way they read them. Lines before the first header belong to an unnamed section; a line without "="
// (a comment, say) is an entry without a value; names compare without regard to ASCII case, and the first
// section and the first entry of a name are the ones that count.
//
// A change edits the text in place, as Windows' own profile calls do: every line the change does not own
// keeps its bytes (blank lines, indentation, text after a header's "]", a second line of the same key, bytes
// after a NUL), a changed key keeps its line up to the value, and a new key goes after the last line of its
// section that is not blank.
#pragma once

#include <string>
#include <vector>

struct ProfileEntry {
  std::string name;   // may hold a NUL from a damaged file; only the text before it counts
  std::string value;
  bool hasValue = false;
  size_t line = 0;    // its line in the section's body
};

struct ProfileSection {
  std::string name;                // trimmed; empty for the unnamed section
  std::string header;              // the header line as it is in the text, line end included
  std::vector<std::string> lines;  // the body's lines as they are in the text, line ends included
  std::vector<ProfileEntry> entries;
};

class ProfileDocument {
 public:
  ProfileDocument();
  explicit ProfileDocument(const std::string& text);

  // The entry of key in section, or null; white space around the names asked for does not count.
  const ProfileEntry* find(const std::string& section, const std::string& key) const;
  // Sets the value the way a profile write does; false when the value was already there, in which case the
  // text is left as it is.
  bool set(const std::string& section, const std::string& key, const std::string& value);
  // The text: the lines read, edited in place, and the lines added with CR LF line ends.
  std::string text() const;
  const std::vector<ProfileSection>& sections() const { return sections_; }

 private:
  static void reserveBody(ProfileSection& section, size_t lines);
  void addLine(std::string line);
  void changeEntry(ProfileSection& section, ProfileEntry& entry, const std::string& value);
  void addEntry(ProfileSection& section, const std::string& key, const std::string& value);
  void addSection(const std::string& section, const std::string& key, const std::string& value);
  void endLastLine();
  // Takes a changed or added line back in as the platform would read it; false when the line has become a
  // header or a nameless entry, which changes how the lines after it read.
  bool rereadLine(ProfileSection& section, size_t line, ProfileEntry& entry);

  std::vector<ProfileSection> sections_;  // sections_[0] is the unnamed section before the first header
};

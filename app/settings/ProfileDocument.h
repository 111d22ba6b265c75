// The private-profile text as the platform's profile calls see it: sections of entries, parsed and written
// back line by line the way they do it, so that a file rewritten by the program holds the same bytes as one
// rewritten by the platform. Lines before the first header belong to an unnamed section; a line without
// "=" (a comment, say) is an entry without a value and is kept; blank lines and white space around names
// and values are dropped on a rewrite; names compare without regard to ASCII case, and the first section
// and the first entry of a name are the ones that count.
#pragma once

#include <string>
#include <vector>

struct ProfileEntry {
  std::string name;   // may hold a NUL from a damaged file; only the text before it counts
  std::string value;
  bool hasValue = false;
};

struct ProfileSection {
  std::string name;
  std::vector<ProfileEntry> entries;
};

class ProfileDocument {
 public:
  ProfileDocument();
  explicit ProfileDocument(const std::string& text);

  // The entry of key in section, or null; white space around the names asked for does not count.
  const ProfileEntry* find(const std::string& section, const std::string& key);
  // Sets the value the way a profile write does; false when the value was already there, in which case the
  // file is left as it is.
  bool set(const std::string& section, const std::string& key, const std::string& value);
  // The text with CR LF line ends.
  std::string text() const;
  const std::vector<ProfileSection>& sections() const { return sections_; }

 private:
  void parseLine(const char* begin, const char* end);
  // The platform reads its file back at the call after a rewrite, so what the rewritten text would read
  // as (names and values trimmed, lines split) holds from the next operation on.
  void settle();
  ProfileSection* findSection(const std::string& trimmedName);

  std::vector<ProfileSection> sections_;  // sections_[0] is the unnamed section before the first header
  // A NUL or a nameless section header: the rewritten text reads back differently as a whole.
  bool unstable_ = false;
  bool stale_ = false;  // the last change reads back differently from the way it is held
};

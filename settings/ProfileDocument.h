// The private-profile text as the platform's profile calls see it: sections of entries, read line by line
// the way they read them. Lines before the first header belong to an unnamed section; a line without "="
// (a comment, say) is an entry without a value; names compare without regard to ASCII case, and the first
// section and the first entry of a name are the ones that count.
//
// A change edits the text in place, as Windows' own profile calls do: every line the change does not own
// keeps its bytes (blank lines, indentation, text after a header's "]", a second line of the same key, bytes
// after a NUL), a changed key keeps its line up to the value, and a new key goes after the last line of its
// section that is not blank.
//
// The document is its text: sections and entries are places in it, so that a load costs a few allocations
// whatever the file holds, and an edit splices the text and moves the places after it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An entry as a lookup hands it out: views into the document's text, good until its next change.
struct ProfileEntry {
  std::string_view name;   // as far as its first NUL: a damaged file may hold one, and only what is before counts
  std::string_view value;  // as far as its first NUL, as the profile calls read it; empty without "="
  bool hasValue = false;
};

class ProfileDocument {
 public:
  ProfileDocument();
  explicit ProfileDocument(std::string text);

  // The entry of key in section; white space around the names asked for does not count.
  std::optional<ProfileEntry> find(std::string_view section, std::string_view key) const;
  // Sets the value the way a profile write does; false when the value was already there, in which case the
  // text is left as it is.
  bool set(std::string_view section, std::string_view key, std::string_view value);
  // Takes the key's line out, line end and all, as a profile write without a value does; the lines around it
  // keep their bytes. False when the section has no such key.
  bool remove(std::string_view section, std::string_view key);
  // The text: the lines read, edited in place, and the lines added with CR LF line ends.
  const std::string& text() const { return text_; }

  // The sections in the order of the text, the unnamed one first, and the entries of each in theirs.
  size_t sectionCount() const { return sections_.size(); }
  // The section that a lookup of the name finds, or nothing.
  std::optional<size_t> sectionOf(std::string_view name) const;
  std::string_view sectionName(size_t section) const;
  size_t entryCount(size_t section) const;
  ProfileEntry entry(size_t section, size_t index) const;

 private:
  // Offsets into text_; lengths as far as the first NUL.
  struct Entry {
    size_t name = 0, nameLength = 0;
    size_t value = 0, valueLength = 0;  // without "=", the end of the name
    bool hasValue = false;
  };
  struct Section {
    size_t name = 0, nameLength = 0;
    size_t end = 0;  // past its last line that is not blank, or past its header: where a new key goes
    size_t firstEntry = 0;
  };

  void read();
  size_t findSection(std::string_view name) const;
  size_t findEntry(size_t section, std::string_view name) const;
  size_t entriesEnd(size_t section) const;
  ProfileEntry view(const Entry& entry) const;
  void changeEntry(size_t section, size_t entry, std::string_view value);
  void addEntry(size_t section, std::string_view key, std::string_view value);
  void addSection(std::string_view section, std::string_view key, std::string_view value);
  void endLastLine();
  // Moves the places after a splice: the entries from firstEntry on, the sections after section, and
  // section's own end.
  void shift(size_t section, size_t firstEntry, std::ptrdiff_t delta);
  // Takes a changed or added line back in as the platform would read it, from its start or its name; false
  // when the line has become a header or a nameless entry, which changes how the lines after it read.
  bool rereadLine(size_t from, Entry& entry) const;

  std::string text_;
  std::vector<Section> sections_;  // sections_[0] is the unnamed section before the first header
  std::vector<Entry> entries_;     // every section's entries, section after section
};

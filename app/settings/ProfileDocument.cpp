#include "app/settings/ProfileDocument.h"

#include <cstring>

namespace {

// The characters the profile calls take for white space around names and values (Ctrl+Z among them).
bool isProfileSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

const char* skipSpace(const char* p, const char* end) {
  while (p < end && isProfileSpace(*p)) ++p;
  return p;
}

const char* trimEnd(const char* begin, const char* end) {
  while (end > begin && isProfileSpace(end[-1])) --end;
  return end;
}

std::string trimmed(const std::string& s) {
  const char* begin = skipSpace(s.data(), s.data() + s.size());
  return std::string(begin, trimEnd(begin, s.data() + s.size()));
}

std::string leadingTrimmed(const std::string& s) {
  return std::string(skipSpace(s.data(), s.data() + s.size()), s.data() + s.size());
}

// A name or value as far as its first NUL.
std::string textOf(const std::string& s) { return std::string(s.c_str()); }

bool sameName(const std::string& stored, const std::string& wanted) {
  const char* a = stored.c_str();
  size_t length = strlen(a);
  if (length != wanted.size()) return false;
  for (size_t i = 0; i < length; ++i) {
    char x = a[i], y = wanted[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// A written name or value that a re-read of the file would not give back as it is: trailing white space
// that goes, a line end that splits the line, a key that opens a section or moves the "=".
bool changesOnReread(const std::string& section, const std::string& key, const std::string& value) {
  auto differs = [](const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos || (!s.empty() && isProfileSpace(s.back()));
  };
  return differs(section) || differs(key) || differs(value) || key.find('=') != std::string::npos ||
         (!key.empty() && key[0] == '[');
}

}  // namespace

ProfileDocument::ProfileDocument() : sections_(1) {}

ProfileDocument::ProfileDocument(const std::string& text) : sections_(1) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* lineEnd = p;
    while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
    parseLine(p, lineEnd);
    p = lineEnd < end ? lineEnd + 1 : end;
  }
}

void ProfileDocument::parseLine(const char* begin, const char* end) {
  const char* p = skipSpace(begin, end);
  if (p == end) return;
  if (memchr(p, '\0', static_cast<size_t>(end - p))) unstable_ = true;
  if (*p == '[') {
    const char* close = end;
    while (close > p + 1 && close[-1] != ']') --close;
    if (close > p + 1) {
      const char* nameBegin = skipSpace(p + 1, close - 1);
      sections_.push_back({std::string(nameBegin, trimEnd(nameBegin, close - 1)), {}});
      if (sections_.back().name.c_str()[0] == '\0') unstable_ = true;  // written back without its header
      return;
    }
  }
  ProfileEntry entry;
  const char* equals = static_cast<const char*>(memchr(p, '=', static_cast<size_t>(end - p)));
  if (equals) {
    entry.name.assign(p, trimEnd(p, equals));
    const char* valueBegin = skipSpace(equals + 1, end);
    entry.value.assign(valueBegin, trimEnd(valueBegin, end));
    entry.hasValue = true;
  } else {
    entry.name.assign(p, trimEnd(p, end));
  }
  // A nameless entry right after another nameless one is not kept, as the platform does it.
  std::vector<ProfileEntry>& entries = sections_.back().entries;
  if (entry.name.empty() && !entries.empty() && entries.back().name.c_str()[0] == '\0') return;
  entries.push_back(std::move(entry));
}

ProfileSection* ProfileDocument::findSection(const std::string& trimmedName) {
  for (ProfileSection& section : sections_)
    if (sameName(section.name, trimmedName)) return &section;
  return nullptr;
}

const ProfileEntry* ProfileDocument::find(const std::string& section, const std::string& key) {
  settle();
  std::string sectionName = trimmed(section), keyName = trimmed(key);
  for (const ProfileSection& s : sections_) {
    if (!sameName(s.name, sectionName)) continue;
    for (const ProfileEntry& entry : s.entries)
      if (sameName(entry.name, keyName)) return &entry;
    return nullptr;
  }
  return nullptr;
}

bool ProfileDocument::set(const std::string& section, const std::string& key, const std::string& value) {
  settle();
  std::string newValue = leadingTrimmed(value);
  ProfileSection* target = findSection(trimmed(section));
  if (!target) {
    sections_.push_back({leadingTrimmed(section), {}});
    target = &sections_.back();
  }
  ProfileEntry* entry = nullptr;
  std::string keyName = trimmed(key);
  for (ProfileEntry& e : target->entries)
    if (sameName(e.name, keyName)) { entry = &e; break; }
  if (entry) {
    if (entry->hasValue && textOf(entry->value) == newValue) return false;
    entry->value = newValue;
    entry->hasValue = true;
  } else {
    target->entries.push_back({leadingTrimmed(key), newValue, true});
    entry = &target->entries.back();
  }
  stale_ = unstable_ || changesOnReread(target->name, entry->name, entry->value);
  return true;
}

void ProfileDocument::settle() {
  if (stale_) *this = ProfileDocument(text());
}

std::string ProfileDocument::text() const {
  std::string out;
  for (const ProfileSection& section : sections_) {
    if (section.name.c_str()[0] != '\0') {
      out += '[';
      out += section.name.c_str();
      out += "]\r\n";
    }
    for (const ProfileEntry& entry : section.entries) {
      out += entry.name.c_str();
      if (entry.hasValue) {
        out += '=';
        out += entry.value.c_str();
      }
      out += "\r\n";
    }
  }
  return out;
}

#include "app/settings/ProfileDocument.h"

#include <cstring>
#include <string_view>

namespace {

constexpr const char* lineEnd = "\r\n";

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

// A view, not a copy: find and set trim the names asked for on every call.
std::string_view trimmed(const std::string& s) {
  const char* begin = skipSpace(s.data(), s.data() + s.size());
  return std::string_view(begin, static_cast<size_t>(trimEnd(begin, s.data() + s.size()) - begin));
}

std::string leadingTrimmed(const std::string& s) {
  return std::string(skipSpace(s.data(), s.data() + s.size()), s.data() + s.size());
}

// A name or value as far as its first NUL.
std::string_view textOf(const std::string& s) { return std::string_view(s.c_str()); }

// The stored name counts as far as its first NUL.
bool sameName(const std::string& stored, std::string_view wanted) {
  const size_t length = wanted.size();
  if (stored.size() < length || (stored.size() > length && stored[length] != '\0')) return false;
  for (size_t i = 0; i < length; ++i) {
    char x = stored[i], y = wanted[i];
    if (x == '\0') return false;
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool isNameless(const std::string& name) { return name.c_str()[0] == '\0'; }

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// The length of a stored line without its line end (CR LF, CR or LF; the last line may have none).
size_t contentLength(const std::string& line) {
  size_t n = line.size();
  if (n > 0 && line[n - 1] == '\n') --n;
  if (n > 0 && line[n - 1] == '\r') --n;
  return n;
}

bool hasLineEnd(const std::string& line) { return contentLength(line) < line.size(); }

enum class LineKind { blank, header, entry };

struct ParsedLine {
  LineKind kind = LineKind::blank;
  std::string name;
  std::string value;
  bool hasValue = false;
};

// Past the "]" that ends a header's name, or null when the line from p (its first non-blank) to end is no
// header.
const char* headerClose(const char* p, const char* end) {
  if (p == end || *p != '[') return nullptr;
  const char* close = end;
  while (close > p + 1 && close[-1] != ']') --close;
  return close > p + 1 ? close : nullptr;
}

// Calls line(begin, contentEnd, end) for each line of text: its first byte, the end of its content and the
// end of its line end.
template <typename Line>
void forEachLine(const std::string& text, Line line) {
  const char* const data = text.data();
  const size_t size = text.size();
  size_t p = 0;
  while (p < size) {
    size_t content = p;
    while (content < size && data[content] != '\r' && data[content] != '\n') ++content;
    size_t end = content;
    if (end < size) end += data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1;
    line(p, content, end);
    p = end;
  }
}

// One line without its line end, as the platform reads it.
ParsedLine parseLine(const char* begin, const char* end) {
  ParsedLine parsed;
  const char* p = skipSpace(begin, end);
  if (p == end) return parsed;
  if (const char* close = headerClose(p, end)) {
    const char* nameBegin = skipSpace(p + 1, close - 1);
    parsed.kind = LineKind::header;
    parsed.name.assign(nameBegin, trimEnd(nameBegin, close - 1));
    return parsed;
  }
  parsed.kind = LineKind::entry;
  const char* equals = static_cast<const char*>(memchr(p, '=', static_cast<size_t>(end - p)));
  if (equals) {
    parsed.name.assign(p, trimEnd(p, equals));
    const char* valueBegin = skipSpace(equals + 1, end);
    parsed.value.assign(valueBegin, trimEnd(valueBegin, end));
    parsed.hasValue = true;
  } else {
    parsed.name.assign(p, trimEnd(p, end));
  }
  return parsed;
}

ParsedLine parseStored(const std::string& line) { return parseLine(line.data(), line.data() + contentLength(line)); }

bool isBlank(const std::string& line) {
  const char* end = line.data() + contentLength(line);
  return skipSpace(line.data(), end) == end;
}

}  // namespace

ProfileDocument::ProfileDocument() : sections_(1) {}

// The lines of each section are counted first, so that each section's lines and entries are allocated once
// rather than grown line by line: a load reads every line of the file.
ProfileDocument::ProfileDocument(const std::string& text) {
  const char* data = text.data();
  std::vector<size_t> bodySizes(1, 0);
  forEachLine(text, [&](size_t begin, size_t content, size_t) {
    if (headerClose(skipSpace(data + begin, data + content), data + content)) bodySizes.push_back(0);
    else ++bodySizes.back();
  });
  sections_.reserve(bodySizes.size());
  sections_.emplace_back();
  reserveBody(sections_.back(), bodySizes[0]);
  forEachLine(text, [&](size_t begin, size_t, size_t end) {
    size_t count = sections_.size();
    addLine(text.substr(begin, end - begin));
    if (sections_.size() > count && sections_.size() <= bodySizes.size())
      reserveBody(sections_.back(), bodySizes[sections_.size() - 1]);
  });
}

void ProfileDocument::reserveBody(ProfileSection& section, size_t lines) {
  section.lines.reserve(lines);
  section.entries.reserve(lines);
}

void ProfileDocument::addLine(std::string line) {
  ParsedLine parsed = parseStored(line);
  if (parsed.kind == LineKind::header) {
    sections_.push_back({std::move(parsed.name), std::move(line), {}, {}});
    return;
  }
  ProfileSection& section = sections_.back();
  section.lines.push_back(std::move(line));
  if (parsed.kind == LineKind::blank) return;
  // A nameless entry right after another nameless one is not kept, as the platform does it.
  std::vector<ProfileEntry>& entries = section.entries;
  if (parsed.name.empty() && !entries.empty() && isNameless(entries.back().name)) return;
  entries.push_back({std::move(parsed.name), std::move(parsed.value), parsed.hasValue, section.lines.size() - 1});
}

const ProfileEntry* ProfileDocument::find(const std::string& section, const std::string& key) const {
  std::string_view sectionName = trimmed(section), keyName = trimmed(key);
  for (const ProfileSection& s : sections_) {
    if (!sameName(s.name, sectionName)) continue;
    for (const ProfileEntry& entry : s.entries)
      if (sameName(entry.name, keyName)) return &entry;
    return nullptr;
  }
  return nullptr;
}

bool ProfileDocument::set(const std::string& section, const std::string& key, const std::string& value) {
  std::string newValue = leadingTrimmed(value);
  std::string_view sectionName = trimmed(section), keyName = trimmed(key);
  for (ProfileSection& s : sections_) {
    if (!sameName(s.name, sectionName)) continue;
    for (ProfileEntry& entry : s.entries) {
      if (!sameName(entry.name, keyName)) continue;
      if (entry.hasValue && textOf(entry.value) == newValue) return false;
      changeEntry(s, entry, newValue);
      return true;
    }
    addEntry(s, leadingTrimmed(key), newValue);
    return true;
  }
  addSection(leadingTrimmed(section), leadingTrimmed(key), newValue);
  return true;
}

// The line keeps everything up to the value: indentation, the name as it was spelt, the blanks around "=",
// and its line end.
void ProfileDocument::changeEntry(ProfileSection& section, ProfileEntry& entry, const std::string& value) {
  std::string& line = section.lines[entry.line];
  size_t content = contentLength(line);
  size_t kept = content;
  if (entry.hasValue) {
    kept = line.find('=') + 1;
    while (kept < content && isProfileSpace(line[kept])) ++kept;
  }
  std::string changed;
  changed.reserve(kept + 1 + value.size() + line.size() - content);
  changed.append(line, 0, kept);
  if (!entry.hasValue) changed += '=';
  changed += value;
  changed.append(line, content, std::string::npos);
  line = std::move(changed);
  if (hasLineBreak(value) || !rereadLine(section, entry.line, entry)) *this = ProfileDocument(text());
}

void ProfileDocument::addEntry(ProfileSection& section, const std::string& key, const std::string& value) {
  size_t at = section.lines.size();
  while (at > 0 && isBlank(section.lines[at - 1])) --at;
  std::string* before = at > 0 ? &section.lines[at - 1] : section.header.empty() ? nullptr : &section.header;
  if (before && !hasLineEnd(*before)) *before += lineEnd;  // only the last line of the text can lack one
  std::string line;
  line.reserve(key.size() + 1 + value.size() + strlen(lineEnd));
  line.append(key).append(1, '=').append(value).append(lineEnd);
  section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  // Every entry lies before the blank lines that follow the new one, so no entry moves.
  ProfileEntry entry;
  entry.line = at;
  if (hasLineBreak(key) || hasLineBreak(value) || !rereadLine(section, at, entry)) {
    *this = ProfileDocument(text());
    return;
  }
  section.entries.push_back(std::move(entry));
}

void ProfileDocument::addSection(const std::string& section, const std::string& key, const std::string& value) {
  endLastLine();
  std::string header = "[" + section + "]" + lineEnd;
  ParsedLine parsed = parseStored(header);
  if (hasLineBreak(section) || parsed.kind != LineKind::header) {
    *this = ProfileDocument(text() + header + key + "=" + value + lineEnd);
    return;
  }
  sections_.push_back({std::move(parsed.name), header, {}, {}});
  addEntry(sections_.back(), key, value);
}

void ProfileDocument::endLastLine() {
  ProfileSection& last = sections_.back();
  std::string* line = !last.lines.empty() ? &last.lines.back() : last.header.empty() ? nullptr : &last.header;
  if (line && !hasLineEnd(*line)) *line += lineEnd;
}

bool ProfileDocument::rereadLine(ProfileSection& section, size_t line, ProfileEntry& entry) {
  ParsedLine parsed = parseStored(section.lines[line]);
  if (parsed.kind != LineKind::entry || isNameless(parsed.name)) return false;
  entry.name = std::move(parsed.name);
  entry.value = std::move(parsed.value);
  entry.hasValue = parsed.hasValue;
  return true;
}

std::string ProfileDocument::text() const {
  size_t size = 0;
  for (const ProfileSection& section : sections_) {
    size += section.header.size();
    for (const std::string& line : section.lines) size += line.size();
  }
  std::string out;
  out.reserve(size);
  for (const ProfileSection& section : sections_) {
    out += section.header;
    for (const std::string& line : section.lines) out += line;
  }
  return out;
}

#include "settings/ProfileDocument.h"

#include <cstring>
#include <functional>

namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr size_t none = static_cast<size_t>(-1);

// The characters the profile calls take for white space around names and values (Ctrl+Z among them).
bool isProfileSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

const char* skipSpace(const char* p, const char* end) {
  while (p < end && isProfileSpace(*p)) ++p;
  return p;
}

const char* trimEnd(const char* begin, const char* end) {
  while (end > begin && isProfileSpace(end[-1])) --end;
  return end;
}

// A view, not a copy: find and set trim the names asked for on every call.
std::string_view trimmed(std::string_view s) {
  const char* begin = skipSpace(s.data(), s.data() + s.size());
  return std::string_view(begin, static_cast<size_t>(trimEnd(begin, s.data() + s.size()) - begin));
}

std::string_view leadingTrimmed(std::string_view s) {
  const char* begin = skipSpace(s.data(), s.data() + s.size());
  return std::string_view(begin, static_cast<size_t>(s.data() + s.size() - begin));
}

// The length of the text from p as far as its first NUL.
size_t lengthToNul(const char* p, size_t length) {
  const void* nul = memchr(p, '\0', length);
  return nul ? static_cast<size_t>(static_cast<const char*>(nul) - p) : length;
}

// Names compare without regard to ASCII case; the stored one is already cut at its first NUL.
bool sameName(std::string_view stored, std::string_view wanted) {
  if (stored.size() != wanted.size()) return false;
  for (const char *x = stored.data(), *y = wanted.data(), *end = x + stored.size(); x < end; ++x, ++y) {
    if (*x == *y) continue;
    char a = *x >= 'a' && *x <= 'z' ? static_cast<char>(*x - 'a' + 'A') : *x;
    char b = *y >= 'a' && *y <= 'z' ? static_cast<char>(*y - 'a' + 'A') : *y;
    if (a != b) return false;
  }
  return true;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The end of the content of the line that holds p: its first CR or LF, or the end of the text.
const char* contentEnd(const char* p, const char* end) {
  while (p < end && !isLineBreak(*p)) ++p;
  return p;
}

size_t contentEnd(const std::string& text, size_t p) {
  return static_cast<size_t>(contentEnd(text.data() + p, text.data() + text.size()) - text.data());
}

// Past the line end (CR LF, CR or LF) that starts at content.
const char* lineEndAfter(const char* content, const char* end) {
  if (content == end) return content;
  return content + (*content == '\r' && content + 1 < end && content[1] == '\n' ? 2 : 1);
}

enum class LineKind { blank, header, entry };

// One line's parts as offsets into the text; the names and the value trimmed, not yet cut at a NUL.
struct ParsedLine {
  LineKind kind = LineKind::blank;
  size_t name = 0, nameEnd = 0;
  size_t value = 0, valueEnd = 0;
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

// The line from begin to content (its content's end), as the platform reads it; offsets from data.
ParsedLine parseLine(const char* data, const char* begin, const char* end) {
  const char* p = skipSpace(begin, end);
  auto at = [data](const char* q) { return static_cast<size_t>(q - data); };
  ParsedLine parsed;
  if (p == end) return parsed;
  if (const char* close = headerClose(p, end)) {
    const char* nameBegin = skipSpace(p + 1, close - 1);
    parsed.kind = LineKind::header;
    parsed.name = at(nameBegin);
    parsed.nameEnd = at(trimEnd(nameBegin, close - 1));
    return parsed;
  }
  parsed.kind = LineKind::entry;
  parsed.name = at(p);
  const char* equals = static_cast<const char*>(memchr(p, '=', static_cast<size_t>(end - p)));
  if (!equals) {
    parsed.nameEnd = parsed.value = parsed.valueEnd = at(trimEnd(p, end));
    return parsed;
  }
  parsed.nameEnd = at(trimEnd(p, equals));
  const char* valueBegin = skipSpace(equals + 1, end);
  parsed.value = at(valueBegin);
  parsed.valueEnd = at(trimEnd(valueBegin, end));
  parsed.hasValue = true;
  return parsed;
}

ParsedLine parseLine(const std::string& text, size_t begin, size_t content) {
  return parseLine(text.data(), text.data() + begin, text.data() + content);
}

}  // namespace

ProfileDocument::ProfileDocument() : sections_(1) {}

ProfileDocument::ProfileDocument(std::string text) : text_(std::move(text)) { read(); }

// The vectors are sized once from the text's size, for lines of 16 bytes and a section every 128 on average
// (a settings file has longer lines and fewer sections), and grow only for a text of unusually short lines:
// counting the lines first would cost more than the rare growth.
void ProfileDocument::read() {
  const char* const data = text_.data();
  const char* const end = data + text_.size();
  sections_.clear();
  entries_.clear();
  sections_.reserve(text_.size() / 128 + 4);
  entries_.reserve(text_.size() / 16 + 4);
  sections_.emplace_back();
  for (const char* line = data; line < end;) {
    const char* content = contentEnd(line, end);
    const char* next = lineEndAfter(content, end);
    ParsedLine parsed = parseLine(data, line, content);
    line = next;
    if (parsed.kind == LineKind::blank) continue;
    size_t after = static_cast<size_t>(next - data);
    size_t nameLength = lengthToNul(data + parsed.name, parsed.nameEnd - parsed.name);
    if (parsed.kind == LineKind::header) {
      sections_.push_back({parsed.name, nameLength, after, entries_.size()});
      continue;
    }
    Section& section = sections_.back();
    section.end = after;
    // A nameless entry right after another nameless one is not kept, as the platform does it.
    if (parsed.nameEnd == parsed.name && entries_.size() > section.firstEntry && entries_.back().nameLength == 0)
      continue;
    entries_.push_back({parsed.name, nameLength, parsed.value,
                        lengthToNul(data + parsed.value, parsed.valueEnd - parsed.value), parsed.hasValue});
  }
}

std::string_view ProfileDocument::sectionName(size_t section) const {
  return std::string_view(text_.data() + sections_[section].name, sections_[section].nameLength);
}

size_t ProfileDocument::entriesEnd(size_t section) const {
  return section + 1 < sections_.size() ? sections_[section + 1].firstEntry : entries_.size();
}

size_t ProfileDocument::entryCount(size_t section) const {
  return entriesEnd(section) - sections_[section].firstEntry;
}

ProfileEntry ProfileDocument::entry(size_t section, size_t index) const {
  return view(entries_[sections_[section].firstEntry + index]);
}

ProfileEntry ProfileDocument::view(const Entry& entry) const {
  return {std::string_view(text_.data() + entry.name, entry.nameLength),
          std::string_view(text_.data() + entry.value, entry.valueLength), entry.hasValue};
}

size_t ProfileDocument::findSection(std::string_view name) const {
  const char* data = text_.data();
  const Section* sections = sections_.data();
  for (size_t s = 0, count = sections_.size(); s < count; ++s)
    if (sameName(std::string_view(data + sections[s].name, sections[s].nameLength), name)) return s;
  return none;
}

size_t ProfileDocument::findEntry(size_t section, std::string_view name) const {
  const char* data = text_.data();
  const Entry* entries = entries_.data();
  for (size_t e = sections_[section].firstEntry, end = entriesEnd(section); e < end; ++e)
    if (sameName(std::string_view(data + entries[e].name, entries[e].nameLength), name)) return e;
  return none;
}

std::optional<size_t> ProfileDocument::sectionOf(std::string_view name) const {
  size_t s = findSection(trimmed(name));
  if (s == none) return std::nullopt;
  return s;
}

std::optional<ProfileEntry> ProfileDocument::find(std::string_view section, std::string_view key) const {
  size_t s = findSection(trimmed(section));
  if (s == none) return std::nullopt;
  size_t e = findEntry(s, trimmed(key));
  if (e == none) return std::nullopt;
  return view(entries_[e]);
}

bool ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  // A name or value handed out by this document lives in the text that the edit is about to splice.
  auto inText = [this](std::string_view s) {
    std::less_equal<const char*> notAfter;
    return notAfter(text_.data(), s.data()) && notAfter(s.data(), text_.data() + text_.size());
  };
  if (inText(section) || inText(key) || inText(value))
    return set(std::string(section), std::string(key), std::string(value));
  std::string_view newValue = leadingTrimmed(value);
  size_t s = findSection(trimmed(section));
  if (s == none) {
    addSection(leadingTrimmed(section), leadingTrimmed(key), newValue);
    return true;
  }
  size_t e = findEntry(s, trimmed(key));
  if (e == none) {
    addEntry(s, leadingTrimmed(key), newValue);
    return true;
  }
  const Entry& entry = entries_[e];
  if (entry.hasValue && std::string_view(text_.data() + entry.value, entry.valueLength) == newValue) return false;
  changeEntry(s, e, newValue);
  return true;
}

bool ProfileDocument::remove(std::string_view section, std::string_view key) {
  size_t s = findSection(trimmed(section));
  if (s == none) return false;
  size_t e = findEntry(s, trimmed(key));
  if (e == none) return false;
  size_t begin = entries_[e].name;
  while (begin > 0 && !isLineBreak(text_[begin - 1])) --begin;
  const char* content = contentEnd(text_.data() + entries_[e].name, text_.data() + text_.size());
  size_t end = static_cast<size_t>(lineEndAfter(content, text_.data() + text_.size()) - text_.data());
  // A lone CR before the line and an LF after it would meet as one line end, and the two lines they end
  // would read as one: the line stays, blank.
  if (begin > 0 && text_[begin - 1] == '\r' && end < text_.size() && text_[end] == '\n')
    text_.replace(begin, static_cast<size_t>(content - text_.data()) - begin, 1, ' ');
  else
    text_.erase(begin, end - begin);
  // Rare enough (a list that got shorter) to read the places again rather than move them.
  read();
  return true;
}

void ProfileDocument::shift(size_t section, size_t firstEntry, std::ptrdiff_t delta) {
  auto move = [delta](size_t& offset) { offset = static_cast<size_t>(static_cast<std::ptrdiff_t>(offset) + delta); };
  for (size_t e = firstEntry; e < entries_.size(); ++e) {
    move(entries_[e].name);
    move(entries_[e].value);
  }
  move(sections_[section].end);
  for (size_t s = section + 1; s < sections_.size(); ++s) {
    move(sections_[s].name);
    move(sections_[s].end);
  }
}

// The line keeps everything up to the value: indentation, the name as it was spelt, the blanks around "=",
// and its line end.
void ProfileDocument::changeEntry(size_t section, size_t e, std::string_view value) {
  Entry& entry = entries_[e];
  size_t content = contentEnd(text_, entry.value);
  size_t kept = entry.hasValue ? entry.value : content;
  size_t added = value.size() + (entry.hasValue ? 0 : 1);
  text_.replace(kept, content - kept, value.data(), value.size());
  if (!entry.hasValue) text_.insert(kept, 1, '=');
  // The line's own section end and the places after it lie at or past its content's end.
  shift(section, e + 1, static_cast<std::ptrdiff_t>(added) - static_cast<std::ptrdiff_t>(content - kept));
  if (hasLineBreak(value) || !rereadLine(entry.name, entry)) read();
}

void ProfileDocument::addEntry(size_t section, std::string_view key, std::string_view value) {
  size_t at = sections_[section].end;
  if (at > 0 && !isLineBreak(text_[at - 1])) {  // only the last line of the text can lack a line end
    text_.append(lineEnd);
    at = sections_[section].end = text_.size();
  }
  // The line is made in its place: "=" all along, then the key, the value and the line end over it.
  size_t length = key.size() + 1 + value.size() + lineEnd.size();
  text_.insert(at, length, '=');
  key.copy(&text_[at], key.size());
  value.copy(&text_[at + key.size() + 1], value.size());
  lineEnd.copy(&text_[at + length - lineEnd.size()], lineEnd.size());
  // Every entry of the section lies before the blank lines that follow the new one, so none of them moves.
  size_t e = entriesEnd(section);
  shift(section, e, static_cast<std::ptrdiff_t>(length));
  sections_[section].end = at + length;
  Entry entry;
  if (hasLineBreak(key) || hasLineBreak(value) || !rereadLine(at, entry)) {
    read();
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(e), entry);
  for (size_t s = section + 1; s < sections_.size(); ++s) ++sections_[s].firstEntry;
}

void ProfileDocument::addSection(std::string_view section, std::string_view key, std::string_view value) {
  endLastLine();
  size_t header = text_.size();
  text_.append(1, '[').append(section).append(1, ']').append(lineEnd);
  ParsedLine parsed = parseLine(text_, header, text_.size() - lineEnd.size());
  if (hasLineBreak(section) || parsed.kind != LineKind::header) {
    text_.append(key).append(1, '=').append(value).append(lineEnd);
    read();
    return;
  }
  sections_.push_back({parsed.name, lengthToNul(text_.data() + parsed.name, parsed.nameEnd - parsed.name),
                       text_.size(), entries_.size()});
  addEntry(sections_.size() - 1, key, value);
}

void ProfileDocument::endLastLine() {
  if (text_.empty() || isLineBreak(text_.back())) return;
  size_t last = text_.size();
  text_.append(lineEnd);
  if (sections_.back().end == last) sections_.back().end = text_.size();
}

bool ProfileDocument::rereadLine(size_t from, Entry& entry) const {
  ParsedLine parsed = parseLine(text_, from, contentEnd(text_, from));
  if (parsed.kind != LineKind::entry) return false;
  size_t nameLength = lengthToNul(text_.data() + parsed.name, parsed.nameEnd - parsed.name);
  if (nameLength == 0) return false;
  size_t valueLength = lengthToNul(text_.data() + parsed.value, parsed.valueEnd - parsed.value);
  entry = {parsed.name, nameLength, parsed.value, valueLength, parsed.hasValue};
  return true;
}

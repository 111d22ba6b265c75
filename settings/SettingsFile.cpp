/*
 * Reads a profile file once into a document in memory, answers lookups from it, and rewrites the
 * file from it after a change. load() runs ahead of any lookup or change and settles the access
 * state, the encoding and the text. Names and values pass through inner() on the way into the
 * document and through outer() on the way out, so callers deal in ANSI text whatever the encoding.
 * A write goes through writable(), the document and changed(), which flushes at once or leaves
 * that to the end of the outermost Batch.
 */
#include "settings/SettingsFile.h"

#include <cstring>
#include <string>
#include <utility>

#include "base/BoundedText.h"
#include "settings/ProfileValues.h"
#include "platform/Platform.h"

namespace {

// The platform reads an integer through a text of this size, so longer digit runs are cut.
constexpr uint32_t integerTextSize = 30;

std::string_view orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// strncpy writes no terminator when the path fills the 255 characters it may copy, so the last
// byte is set by hand. A null path leaves an empty one.
SettingsFile::SettingsFile(const char* path) {
  path_[0] = '\0';
  if (path) {
    strncpy(path_, path, pathSize - 1);
    path_[pathSize - 1] = '\0';
  }
}

SettingsFile::~SettingsFile() = default;

void SettingsFile::load() {
  if (loaded_) return;
  // Set before the read, so a missing or unreadable file is not tried again and the state found
  // here stays.
  loaded_ = true;
  ++fileReads_;
  std::string bytes;
  platform::ReadResult result = platform::readWholeFile(path_, bytes);
  if (result == platform::ReadResult::missing) return;  // a missing file reads as all defaults
  if (result == platform::ReadResult::failed) {
    access_ = Access::unreadable;  // runs on defaults, and the file is kept
    return;
  }
  // A read-only file is still decoded below, so its values are used; only writes are refused.
  access_ = platform::isReadOnly(path_) ? Access::readOnly : Access::read;
  DecodedProfile decoded = decodeProfile(std::move(bytes));
  encoding_ = decoded.encoding;
  tail_ = std::move(decoded.tail);
  document_ = ProfileDocument(std::move(decoded.text));
}

SettingsFile::Access SettingsFile::access() {
  load();
  return access_;
}

std::string SettingsFile::notSavedReason() {
  const char* slash = strrchr(path_, '\\');
  // The name starts after the last separator of either kind: in "C:\tv/Zelo.ini" the slash at 5
  // lies beyond the backslash at 2, which leaves "Zelo.ini". A path without separators is used
  // whole.
  if (const char* other = strrchr(path_, '/')) slash = !slash || other > slash ? other : slash;
  const char* name = slash ? slash + 1 : path_;
  switch (access()) {
    case Access::unreadable: return formatText("Cannot read %s: settings not saved", name).chars;
    case Access::readOnly: return formatText("%s is read-only: settings not saved", name).chars;
    default: return "";
  }
}

// The result views either the caller's text or converted, so both must outlive its use.
std::string_view SettingsFile::inner(const char* ansi, std::string& converted) const {
  if (encoding_ == ProfileEncoding::ansi) return orEmpty(ansi);
  converted = ansiToInner(encoding_, orEmpty(ansi));
  return converted;
}

std::string_view SettingsFile::outer(std::string_view stored, std::string& converted) const {
  if (encoding_ == ProfileEncoding::ansi) return stored;
  converted = innerToAnsi(encoding_, stored);
  return converted;
}

std::optional<std::string_view> SettingsFile::findValue(const char* section, const char* key) {
  load();
  std::string sectionText, keyText;
  std::optional<ProfileEntry> entry = document_.find(inner(section, sectionText), inner(key, keyText));
  if (!entry || !entry->hasValue) return std::nullopt;
  return entry->value;
}

uint32_t SettingsFile::readString(const char* section, const char* key, char* buffer, uint32_t size,
                                  const char* defaultText) {
  if (!buffer) return 0;
  if (std::optional<std::string_view> value = findValue(section, key)) {
    std::string converted;
    return copyProfileValue(buffer, size, outer(*value, converted));
  }
  return copyProfileValue(buffer, size, trimProfileDefault(defaultText));
}

int32_t SettingsFile::readInt(const char* section, const char* key, int32_t defaultValue) {
  char text[integerTextSize];
  // With an empty default, a missing key and an empty value both come back with length 0, and
  // either gives defaultValue.
  if (readString(section, key, text, sizeof text, "") == 0) return defaultValue;
  return parseProfileInt(text);
}

bool SettingsFile::readStruct(const char* section, const char* key, void* buffer, uint32_t size) {
  std::optional<std::string_view> value = findValue(section, key);
  if (!value || !buffer) return false;
  std::string converted;
  return decodeProfileStruct(outer(*value, converted), buffer, size);
}

std::optional<std::string> SettingsFile::readText(const char* section, const char* key) {
  std::optional<std::string_view> value = findValue(section, key);
  if (!value) return std::nullopt;
  std::string converted;
  return std::string(outer(*value, converted));
}

std::vector<std::string> SettingsFile::keyNames(const char* section) {
  load();
  std::vector<std::string> names;
  std::string sectionText;
  std::optional<size_t> s = document_.sectionOf(inner(section, sectionText));
  if (!s) return names;
  for (size_t e = 0; e < document_.entryCount(*s); ++e) {
    ProfileEntry entry = document_.entry(*s, e);
    if (entry.name.empty()) continue;
    std::string converted;
    // The names are copies, so a caller may remove keys while walking the list.
    names.emplace_back(outer(entry.name, converted));
  }
  return names;
}

bool SettingsFile::writeFormatted(const char* section, const char* key, const char* format, ...) {
  char text[formattedSize];
  va_list arguments;
  va_start(arguments, format);
  formatInto(text, sizeof text, format, arguments);
  va_end(arguments);
  return writeText(section, key, text);
}

bool SettingsFile::writeInt(const char* section, const char* key, int32_t value) {
  return writeFormatted(section, key, "%i", static_cast<int>(value));
}

bool SettingsFile::writeStruct(const char* section, const char* key, const void* buffer, uint32_t size) {
  if (!buffer) return false;
  return writeText(section, key, encodeProfileStruct(buffer, size).c_str());
}

bool SettingsFile::writeString(const char* section, const char* key, const char* text) {
  return writeText(section, key, text ? text : "");
}

bool SettingsFile::removeKey(const char* section, const char* key) {
  if (!writable()) return false;
  std::string sectionText, keyText;
  if (!document_.remove(inner(section, sectionText), inner(key, keyText))) return true;
  return changed();
}

bool SettingsFile::writable() {
  load();
  return access_ != Access::readOnly && access_ != Access::unreadable;
}

// Inside a batch this is true before anything has reached the disk; a failure then shows only in
// the count of failed rewrites.
bool SettingsFile::changed() {
  pending_ = true;
  return batchDepth_ > 0 || flush();
}

bool SettingsFile::writeText(const char* section, const char* key, const char* text) {
  if (!writable()) return false;
  std::string sectionText, keyText, valueText;
  if (!document_.set(inner(section, sectionText), inner(key, keyText), inner(text, valueText)))
    return true;  // the value is there already: the file stays as it is
  return changed();
}

// Without a pending change the file is not touched, so a batch whose writes all matched the stored
// values costs no rewrite.
bool SettingsFile::flush() {
  if (!pending_) return true;
  pending_ = false;
  ++fileRewrites_;
  const bool written = platform::replaceFile(path_, encodeProfile(encoding_, document_.text(), tail_));
  if (!written) ++failedRewrites_;
  return written;
}

SettingsFile::Batch::Batch(SettingsFile& file) : file_(file) { ++file_.batchDepth_; }

SettingsFile::Batch::~Batch() {
  // Only the outermost batch brings the depth back to 0: two nested ones count 1, 2, 1, 0 and
  // flush once. A destructor returns nothing, so the result of flush() is not passed on.
  if (--file_.batchDepth_ == 0) file_.flush();
}

#include "app/settings/SettingsFile.h"

#include <cstring>
#include <string>

#include "app/state/BoundedText.h"
#include "app/settings/ProfileValues.h"
#include "platform/Platform.h"

namespace {

// The platform reads an integer through a text of this size, so longer digit runs are cut.
constexpr uint32_t integerTextSize = 30;

std::string orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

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
  loaded_ = true;
  ++fileReads_;
  std::string bytes;
  if (!platform::readFile(path_, bytes)) return;  // a missing file reads as all defaults
  DecodedProfile decoded = decodeProfile(bytes);
  encoding_ = decoded.encoding;
  document_ = ProfileDocument(decoded.text);
}

const ProfileEntry* SettingsFile::findEntry(const char* section, const char* key) {
  load();
  const ProfileEntry* entry =
      document_.find(ansiToInner(encoding_, orEmpty(section)), ansiToInner(encoding_, orEmpty(key)));
  return entry && entry->hasValue ? entry : nullptr;
}

uint32_t SettingsFile::readString(const char* section, const char* key, char* buffer, uint32_t size,
                                  const char* defaultText) {
  if (!buffer) return 0;
  if (const ProfileEntry* entry = findEntry(section, key))
    return copyProfileValue(buffer, size, innerToAnsi(encoding_, entry->value.c_str()));
  return copyProfileValue(buffer, size, trimProfileDefault(defaultText));
}

int32_t SettingsFile::readInt(const char* section, const char* key, int32_t defaultValue) {
  char text[integerTextSize];
  if (readString(section, key, text, sizeof text, "") == 0) return defaultValue;
  return parseProfileInt(text);
}

bool SettingsFile::readStruct(const char* section, const char* key, void* buffer, uint32_t size) {
  const ProfileEntry* entry = findEntry(section, key);
  if (!entry || !buffer) return false;
  return decodeProfileStruct(innerToAnsi(encoding_, entry->value.c_str()), buffer, size);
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

bool SettingsFile::writeText(const char* section, const char* key, const char* text) {
  load();
  if (!document_.set(ansiToInner(encoding_, orEmpty(section)), ansiToInner(encoding_, orEmpty(key)),
                     ansiToInner(encoding_, text)))
    return true;  // the value is there already: the file stays as it is
  pending_ = true;
  return batchDepth_ > 0 || flush();
}

bool SettingsFile::flush() {
  if (!pending_) return true;
  pending_ = false;
  ++fileRewrites_;
  return platform::replaceFile(path_, encodeProfile(encoding_, document_.text()));
}

SettingsFile::Batch::Batch(SettingsFile& file) : file_(file) { ++file_.batchDepth_; }

SettingsFile::Batch::~Batch() {
  if (--file_.batchDepth_ == 0) file_.flush();
}

/*
 * Reads single texts of the timers' section and replaces its numbered keys with a new list.
 * Writing first stores each line, then asks the file for its key names and removes the numbered
 * ones the list lacks, all in one batch; success is judged after that batch has closed.
 */
#include "settings/TimerSettings.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "settings/SettingsFile.h"

namespace {

constexpr const char* timersSection = "Timers";
constexpr const char* numberedKeyPrefix = "Timer";

bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// "Timer" and digits, in any case, as the profile calls compare names.
bool isNumberedKey(const std::string& name) {
  const size_t prefix = std::strlen(numberedKeyPrefix);
  // A bare "Timer" is refused by its length, since all_of is true for no digits; "timer7" passes,
  // with 6 characters against a prefix of 5.
  if (name.size() <= prefix || !sameName(name.substr(0, prefix), numberedKeyPrefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

bool written(const std::vector<SettingLine>& lines, const std::string& name) {
  return std::any_of(lines.begin(), lines.end(), [&](const SettingLine& line) { return sameName(line.key, name); });
}

}  // namespace

std::optional<std::string> readTimersKey(SettingsFile& file, const std::string& key) {
  return file.readText(timersSection, key.c_str());
}

bool writeTimersSection(SettingsFile& file, const std::vector<SettingLine>& lines) {
  const uint32_t failedBefore = file.failedRewrites();
  bool ok = true;
  {
    SettingsFile::Batch oneRewrite(file);
    // The call stands left of && so that one failure does not skip the lines after it.
    for (const SettingLine& line : lines) ok = file.writeString(timersSection, line.key.c_str(), line.value.c_str()) && ok;
    for (const std::string& name : file.keyNames(timersSection))
      if (isNumberedKey(name) && !written(lines, name)) ok = file.removeKey(timersSection, name.c_str()) && ok;
  }
  // The rewrite happens as the batch closes, and its failure shows only in this count.
  return ok && file.failedRewrites() == failedBefore;
}

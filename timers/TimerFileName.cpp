/*
 * Makes a single file name acceptable to Windows and builds a recording's default path from it.
 * safeFileName checks for a device's name last, so that it judges the name as trimmed.
 * defaultTimerFile runs it on the joined name and again after each cut.
 */
#include "timers/TimerFileName.h"

#include "base/DeviceNames.h"
#include "capture/SnapshotName.h"
#include "timers/TextRules.h"

namespace timers {

namespace {

constexpr char replacement = '_';
constexpr const char* reservedCharacters = "<>:\"/\\|?*";
constexpr const char* extension = ".avi";
constexpr size_t shortestName = 1;

// The parameter is unsigned because a letter above 0x7F is negative in a signed char and would
// pass for a control character.
bool isReserved(unsigned char c) {
  return c < 0x20 || std::string_view(reservedCharacters).find(static_cast<char>(c)) != std::string_view::npos;
}

void dropTrailingDotsAndSpaces(std::string& name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
}

}  // namespace

std::string safeFileName(std::string_view name) {
  std::string safe;
  safe.reserve(name.size() + 1);
  for (char c : name) safe += isReserved(static_cast<unsigned char>(c)) ? replacement : c;
  size_t lead = safe.find_first_not_of(' ');
  safe.erase(0, lead == std::string::npos ? safe.size() : lead);
  dropTrailingDotsAndSpaces(safe);
  if (safe.empty() || !devicename::deviceIn(safe).empty()) safe.insert(safe.begin(), replacement);
  return safe;
}

std::string defaultTimerFile(const std::string& captureFile, const std::string& channelName, uint64_t start,
                             const std::string& title) {
  const std::string folder = folderOf(captureFile);
  std::string name = std::string(trimmed(channelName)) + " " + fileStampText(start);
  std::string_view programme = trimmed(title);
  if (!programme.empty()) name += " " + std::string(programme);
  name = safeFileName(name);
  const size_t fixed = folder.size() + std::string_view(extension).size();
  // With no room for a name, the loop below would cut it to nothing, get "_" back and never end.
  // For "D:\Video\" fixed is 9 + 4 = 13, which leaves 241 characters.
  if (fixed + shortestName > longestFilePath) return std::string();
  // A cut may leave a trailing space or dot, or a device's name, which the next round mends and cuts again.
  while (fixed + name.size() > longestFilePath) {
    name.resize(longestFilePath - fixed);
    name = safeFileName(name);
  }
  return folder + name + extension;
}

}  // namespace timers

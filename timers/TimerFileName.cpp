#include "timers/TimerFileName.h"

#include "capture/SnapshotName.h"
#include "timers/TextRules.h"

namespace timers {

namespace {

constexpr char replacement = '_';
constexpr const char* reservedCharacters = "<>:\"/\\|?*";
constexpr const char* extension = ".avi";
constexpr size_t shortestName = 1;
constexpr const char* deviceNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr const char* numberedDevices[] = {"COM", "LPT"};
// Windows takes the superscript digits of the ANSI code page as device numbers too: COM¹, LPT³.
constexpr unsigned char superscriptOne = 0xB9, superscriptTwo = 0xB2, superscriptThree = 0xB3;

bool isReserved(unsigned char c) {
  return c < 0x20 || std::string_view(reservedCharacters).find(static_cast<char>(c)) != std::string_view::npos;
}

bool isDeviceDigit(unsigned char c) {
  return (c >= '1' && c <= '9') || c == superscriptOne || c == superscriptTwo || c == superscriptThree;
}

// The part before the first dot, trailing spaces left out, is what Windows compares with its device names.
bool isDeviceName(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (const char* device : deviceNames)
    if (equalIgnoringCase(stem, device)) return true;
  for (const char* device : numberedDevices) {
    if (stem.size() == 4 && equalIgnoringCase(stem.substr(0, 3), device) &&
        isDeviceDigit(static_cast<unsigned char>(stem[3])))
      return true;
  }
  return false;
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
  if (safe.empty() || isDeviceName(safe)) safe.insert(safe.begin(), replacement);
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
  if (fixed + shortestName > longestFilePath) return std::string();
  // A cut may leave a trailing space or dot, or a device's name, which the next round mends and cuts again.
  while (fixed + name.size() > longestFilePath) {
    name.resize(longestFilePath - fixed);
    name = safeFileName(name);
  }
  return folder + name + extension;
}

}  // namespace timers

#include "base/DeviceNames.h"

#include <cctype>

namespace devicename {

namespace {

constexpr std::string_view plainDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
// COM1 to COM9 and LPT1 to LPT9: the numbered ports. Windows takes the superscript digits of the ANSI
// code page as port numbers too: COM¹, LPT³.
constexpr std::string_view numberedDevices[] = {"COM", "LPT"};
constexpr size_t numberedLength = 4;
constexpr unsigned char superscriptOne = 0xB9, superscriptTwo = 0xB2, superscriptThree = 0xB3;
constexpr size_t driveColon = 1;  // "C:name": a drive letter and its colon before a relative name

std::string_view lastPart(std::string_view path) {
  const size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) return path.substr(separator + 1);
  if (path.size() > driveColon && path[driveColon] == ':') return path.substr(driveColon + 1);
  return path;
}

std::string_view withoutTrailing(std::string_view text, std::string_view dropped) {
  const size_t last = text.find_last_not_of(dropped);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool isPortDigit(unsigned char c) {
  return (c >= '1' && c <= '9') || c == superscriptOne || c == superscriptTwo || c == superscriptThree;
}

bool isDevice(const std::string& stem) {
  for (std::string_view device : plainDevices)
    if (stem == device) return true;
  if (stem.size() != numberedLength || !isPortDigit(static_cast<unsigned char>(stem[numberedLength - 1]))) return false;
  for (std::string_view prefix : numberedDevices)
    if (std::string_view(stem).substr(0, prefix.size()) == prefix) return true;
  return false;
}

}  // namespace

std::string deviceIn(std::string_view path) {
  std::string_view name = withoutTrailing(lastPart(path), ". ");
  name = withoutTrailing(name.substr(0, name.find_first_of(".:")), " ");
  std::string stem = upper(name);
  return isDevice(stem) ? stem : std::string();
}

}  // namespace devicename

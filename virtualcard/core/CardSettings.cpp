/*
 * Builds the card's settings from configuration text. CardSettings::from starts with the defaults
 * and replaces a value only when its text parses and lies in range, so a bad entry costs just
 * itself. The helpers above it trim, lower-case and parse single values, the device list and the
 * station lines.
 */
#include "virtualcard/core/CardSettings.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace vc {

namespace {

constexpr long maxAddress = 0xFE;
constexpr long maxIfSteps = 0x7FFF;
constexpr long maxByte = 0xFF;
constexpr uint32_t compBit = 0x40, cSleepBit = 0x02;

// A few stations on the x.25 MHz raster across the bands, and one between raster points that only the
// fine-tuning walk finds (183.90 MHz, 2942.4 tuner steps).
const Station builtInStations[] = {
    {5525, 330, "Valley One"},   {17525, 440, "City Two"},     {18390, 494, "Harbour Local"},
    {21025, 523, "Hill Three"},  {47125, 587, "River Four"},   {61525, 659, "Coast Five"},
};

std::string trimmed(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

std::string lowered(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Takes the text only if all of it is a number. Base 0 accepts decimal, 0x hexadecimal and
// leading-zero octal, so "0xC0" is 192 and "010" is 8. A number too large for long comes back
// clamped, which leaves the range check to the caller.
bool parseNumber(const std::string& text, long& value) {
  std::string t = trimmed(text);
  if (t.empty()) return false;
  char* end = nullptr;
  value = std::strtol(t.c_str(), &end, 0);
  return end && *end == '\0';
}

// Keeps the order and any duplicates, as each entry stands for a chip on the bus: "878; 849, x"
// gives 878 and 849. "none" is no number, so it yields an empty list.
std::vector<uint32_t> parseDevices(const std::string& text) {
  std::vector<uint32_t> devices;
  std::string list = text;
  for (char& c : list)
    if (c == ',' || c == ';') c = ' ';
  std::istringstream words(list);
  std::string word;
  long id;
  while (words >> word)
    if (parseNumber(word, id) && (id == 848 || id == 849 || id == 878 || id == 879))
      devices.push_back(static_cast<uint32_t>(id));
  return devices;
}

// "17525, 440, Name": the name may hold further commas.
bool parseStation(const std::string& text, Station& station) {
  size_t first = text.find(',');
  // A missing first comma carries npos over, so the one test below covers both commas.
  size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos) return false;
  long frequency, tone;
  if (!parseNumber(text.substr(0, first), frequency) ||
      !parseNumber(text.substr(first + 1, second - first - 1), tone))
    return false;
  // Checked while still signed, before the casts could turn a negative number into a large
  // positive one.
  if (frequency <= 0 || frequency > 0xFFFFFF || tone < 0 || tone > 20000) return false;
  station.frequency = static_cast<uint32_t>(frequency);
  station.toneHz = static_cast<uint32_t>(tone);
  // Trimmed before cutting, so leading blanks do not use up the name's length.
  station.name = trimmed(text.substr(second + 1)).substr(0, stationNameMax);
  return true;
}

}  // namespace

CardSettings CardSettings::from(const Config& config) {
  CardSettings settings;
  settings.devices = parseDevices(config.text("card", "devices", "878"));
  // Just the word "fail", in any case, turns this on; other text leaves mapping working.
  settings.mapFails = lowered(trimmed(config.text("card", "map", "ok"))) == "fail";
  settings.logPath = trimmed(config.text("card", "log", ""));
  std::string ignored = lowered(trimmed(config.text("card", "ignore", "none")));
  if (ignored == "comp") settings.ignoredComp = compBit;
  if (ignored == "c_sleep") settings.ignoredCSleep = cSleepBit;
  long hue;
  if (parseNumber(config.text("card", "hue", "0"), hue) && hue >= 0 && hue <= maxByte)
    settings.huePowerOn = static_cast<uint32_t>(hue);

  // Lower-cased for the comparison with "none"; a hexadecimal address parses the same. The lowest
  // bit is cleared when stored, so 0xC3 becomes 0xC2.
  std::string address = lowered(trimmed(config.text("tuner", "address", "0xC0")));
  long value;
  if (address == "none")
    settings.tunerPresent = false;
  else if (parseNumber(address, value) && value >= 0 && value <= maxAddress)
    settings.tunerAddress = static_cast<uint8_t>(value & ~1L);
  if (parseNumber(config.text("tuner", "if", "623"), value) && value >= 0 && value <= maxIfSteps)
    settings.tunerIfSteps = static_cast<uint32_t>(value);
  settings.signal = lowered(trimmed(config.text("tuner", "signal", "on"))) != "off";

  for (const auto& entry : config.entries("stations")) {
    Station station;
    // A malformed station line is skipped without affecting the others.
    if (entry.first == "station" && parseStation(entry.second, station)) settings.stations.push_back(station);
  }
  // Tested after parsing, so a section whose lines were all refused gets the built-in set too.
  if (settings.stations.empty()) settings.stations.assign(std::begin(builtInStations), std::end(builtInStations));
  return settings;
}

}  // namespace vc

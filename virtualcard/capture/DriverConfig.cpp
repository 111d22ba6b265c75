/*
 * Reads the capture section into a DriverConfig. loadDriverConfig loads the configuration anew on
 * each call and brings its values into range: whole numbers beyond their limits are clamped, while
 * a factor outside its range is dropped for the fallback.
 */
#include "virtualcard/capture/DriverConfig.h"

#include <algorithm>
#include <cstdlib>

#include "virtualcard/capture/DriverModule.h"
#include "virtualcard/core/Config.h"

namespace vcap {

namespace {

constexpr const char* section = "capture";
constexpr const char* englishTitle = "Video Compression";
constexpr const char* frenchTitle = "Compression vid\xE9o";  // Windows-1252, as the dialog shows it

std::string compressionTitle(const std::string& value) {
  if (value.empty() || value == "english") return englishTitle;
  if (value == "french") return frenchTitle;
  // A text other than the two known words is itself the title.
  return value;
}

uint64_t bytes(const std::string& value, uint64_t fallback) {
  if (value.empty()) return fallback;
  char* end = nullptr;
  // Base 0 accepts decimal, 0x for hexadecimal and a leading 0 for octal. Text after the number is
  // ignored, so "100k" gives 100.
  uint64_t n = std::strtoull(value.c_str(), &end, 0);
  return end == value.c_str() ? fallback : n;
}

// A factor in [lowest, highest]; the fallback for a text that is not a number or lies outside.
double factor(const std::string& value, double lowest, double highest, double fallback) {
  if (value.empty()) return fallback;
  char* end = nullptr;
  double n = std::strtod(value.c_str(), &end);
  // The range test is negated so that NaN, which fails both comparisons, takes the fallback too.
  // Trailing text is refused, so "2x" also falls back.
  if (end == value.c_str() || *end != '\0' || !(n >= lowest && n <= highest)) return fallback;
  return n;
}

}  // namespace

DriverConfig loadDriverConfig() {
  vc::Config file = vc::Config::load(driverFolder());
  DriverConfig config;
  // 25 becomes 10 and -3 becomes 0, so the count can be cast to an unsigned type when an index is
  // checked against it.
  config.drivers = static_cast<int>(std::clamp(file.number(section, "drivers", 1), 0L, long{maxDrivers}));
  config.hasOverlay = file.number(section, "overlay", 1) != 0;
  parseFrameSize(file.text(section, "format", ""), config.format);
  config.compressionTitle = compressionTitle(file.text(section, "compressiontitle", ""));
  config.recordPath = file.text(section, "record", "");
  config.diskFree = bytes(file.text(section, "diskfree", ""), UINT64_MAX);
  parsePixelFormat(file.text(section, "pixelformat", ""), config.pixels);
  config.skipEvery = static_cast<uint32_t>(std::clamp(file.number(section, "skip", 0), 0L, 1000000L));
  config.clock = factor(file.text(section, "clock", ""), 1, fastestClock, 1);
  // The range is 0.9 to 1.1; a value of 1.2 gives 1, not 1.1.
  config.soundClock = factor(file.text(section, "soundclock", ""), 1 - soundClockSpread, 1 + soundClockSpread, 1);
  config.stamp = file.number(section, "stamp", 0) != 0;
  return config;
}

}  // namespace vcap

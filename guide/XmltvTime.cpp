/*
 * Splits a time into leading digits and a zone, reads the digits as wall-clock time and takes the
 * zone's offset off to reach UTC. The result is written only on success.
 */
#include "guide/XmltvTime.h"

#include "schedule/ScheduleRules.h"

namespace guide {

namespace {

constexpr uint64_t ticksPerMinute = 600000000ull;
constexpr int longestOffsetMinutes = 14 * 60;  // UTC-12 to UTC+14 are the zones there are

struct NamedZone {
  const char* name;
  int minutes;
};
constexpr NamedZone namedZones[] = {{"UTC", 0}, {"GMT", 0}, {"UT", 0}, {"Z", 0}, {"BST", 60}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The caller must have checked that these characters exist and are digits.
int number(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Gives minutes to the east of UTC, so "-0130" is -90. Zone names match in capitals only.
bool parseOffset(std::string_view zone, int& minutes) {
  for (const NamedZone& named : namedZones) {
    if (zone == named.name) {
      minutes = named.minutes;
      return true;
    }
  }
  if (zone.size() != 5 || (zone[0] != '+' && zone[0] != '-')) return false;
  for (size_t i = 1; i < 5; ++i)
    if (!isDigit(zone[i])) return false;
  const int hours = number(zone, 1, 2), mins = number(zone, 3, 2);
  if (mins > 59) return false;
  minutes = hours * 60 + mins;
  if (minutes > longestOffsetMinutes) return false;
  if (zone[0] == '-') minutes = -minutes;
  return true;
}

}  // namespace

bool parseXmltvTime(std::string_view text, uint64_t& utcFileTime) {
  size_t digits = 0;
  while (digits < text.size() && isDigit(text[digits])) ++digits;
  // An odd count would leave half a field, and fewer than four digits no whole year.
  if (digits < 4 || digits > 14 || digits % 2 != 0) return false;
  platform::LocalTime t{};
  t.year = number(text, 0, 4);
  t.month = digits >= 6 ? number(text, 4, 2) : 1;
  t.day = digits >= 8 ? number(text, 6, 2) : 1;
  t.hour = digits >= 10 ? number(text, 8, 2) : 0;
  t.minute = digits >= 12 ? number(text, 10, 2) : 0;
  t.second = digits >= 14 ? number(text, 12, 2) : 0;
  std::string_view rest = text.substr(digits);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  int offset = 0;
  if (!rest.empty() && !parseOffset(rest, offset)) return false;
  uint64_t wallClock = 0;
  // Field ranges are not checked above; a date that this conversion refuses makes the parse fail.
  if (!schedule::fileTimeFromLocal(t, wallClock)) return false;
  const int64_t shift = static_cast<int64_t>(offset) * static_cast<int64_t>(ticksPerMinute);
  // Keeps a time near the count's zero from wrapping round when the offset is taken off.
  if (shift > 0 && wallClock < static_cast<uint64_t>(shift)) return false;
  // 12:00 +0100 gives 11:00. A negative shift wraps as unsigned and the subtraction wraps back, so
  // 12:00 -0500 gives 17:00.
  utcFileTime = wallClock - static_cast<uint64_t>(shift);
  return true;
}

}  // namespace guide

#include "timers/TextRules.h"

#include <cstdio>

#include "schedule/ScheduleRules.h"

namespace timers {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly count digits at text[at...].
bool digits(std::string_view text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!isDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string dateText(uint64_t fileTime) {
  platform::LocalTime t = schedule::localFromFileTime(fileTime);
  char text[16];
  snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

std::string clockText(uint64_t fileTime) {
  platform::LocalTime t = schedule::localFromFileTime(fileTime);
  char text[8];
  snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
  return text;
}

std::string fileStampText(uint64_t fileTime) {
  platform::LocalTime t = schedule::localFromFileTime(fileTime);
  char text[24];
  snprintf(text, sizeof text, "%04d-%02d-%02d %02d%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

bool parseDate(std::string_view text, uint64_t& midnight) {
  platform::LocalTime t{};
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  if (!digits(text, 0, 4, t.year) || !digits(text, 5, 2, t.month) || !digits(text, 8, 2, t.day)) return false;
  return schedule::fileTimeFromLocal(t, midnight);
}

bool parseClock(std::string_view text, int& minutes) {
  int hour = 0, minute = 0;
  if (text.size() != 5 || text[2] != ':') return false;
  if (!digits(text, 0, 2, hour) || !digits(text, 3, 2, minute) || hour > 23 || minute > 59) return false;
  minutes = hour * 60 + minute;
  return true;
}

}  // namespace timers

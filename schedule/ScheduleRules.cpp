#include "schedule/ScheduleRules.h"

namespace schedule {

namespace {

constexpr uint64_t ticksPerMillisecond = 10000;
constexpr uint64_t ticksPerDay = 86400000ull * ticksPerMillisecond;
constexpr int firstYear = 1601;
constexpr int lastYear = 30827;  // the last year that SYSTEMTIME can carry

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// Days from 1 January 1601 to 1 January of year.
int64_t daysBeforeYear(int year) {
  int64_t y = year - firstYear;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

}  // namespace

bool fileTimeFromLocal(const platform::LocalTime& t, uint64_t& fileTime) {
  fileTime = 0;
  if (t.year < firstYear || t.year > lastYear || t.month < 1 || t.month > 12) return false;
  if (t.day < 1 || t.day > daysInMonth(t.year, t.month)) return false;
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 ||
      t.milliseconds < 0 || t.milliseconds > 999)
    return false;
  int64_t days = daysBeforeYear(t.year);
  for (int m = 1; m < t.month; ++m) days += daysInMonth(t.year, m);
  days += t.day - 1;
  uint64_t milliseconds = ((static_cast<uint64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 + t.milliseconds;
  fileTime = static_cast<uint64_t>(days) * ticksPerDay + milliseconds * ticksPerMillisecond;
  return true;
}

platform::LocalTime localFromFileTime(uint64_t fileTime) {
  int64_t days = static_cast<int64_t>(fileTime / ticksPerDay);
  uint64_t milliseconds = (fileTime % ticksPerDay) / ticksPerMillisecond;
  platform::LocalTime t{};
  t.dayOfWeek = static_cast<int>((days + 1) % 7);  // 1 January 1601 was a Monday
  int year = firstYear + static_cast<int>(days / 366);
  while (daysBeforeYear(year + 1) <= days) ++year;
  days -= daysBeforeYear(year);
  int month = 1;
  while (days >= daysInMonth(year, month)) days -= daysInMonth(year, month++);
  t.year = year;
  t.month = month;
  t.day = static_cast<int>(days) + 1;
  t.hour = static_cast<int>(milliseconds / 3600000);
  t.minute = static_cast<int>(milliseconds / 60000 % 60);
  t.second = static_cast<int>(milliseconds / 1000 % 60);
  t.milliseconds = static_cast<int>(milliseconds % 1000);
  return t;
}

uint64_t wholeMinutes(const platform::LocalTime& time) {
  platform::LocalTime cut = time;
  cut.second = 0;
  cut.milliseconds = 0;
  uint64_t fileTime;
  fileTimeFromLocal(cut, fileTime);
  return fileTime;
}

Verdict check(uint64_t start, uint64_t end, uint64_t now, int64_t durationMinutes) {
  if (!(start > now)) return Verdict::startNotInFuture;
  if (!(static_cast<int64_t>(end - start) > 0)) return Verdict::endNotAfterStart;
  return durationMinutes > longRecordingMinutes ? Verdict::validButLong : Verdict::valid;
}

const char* verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::startNotInFuture: return "Invalid program : Start time <= Current time !";
    case Verdict::endNotAfterStart: return "Invalid program : Start time >= End time!";
    case Verdict::validButLong: return "Warning : Capture duration > 3 hours !";
    case Verdict::valid: break;
  }
  return "Program is valid";
}

bool startDue(bool recording, uint64_t now, uint64_t start, uint64_t end) {
  return !recording && now >= start && now < end;
}

EndAction endDue(bool recording, uint64_t now, uint64_t end) {
  if (now < end) return EndAction::none;
  return recording ? EndAction::stopRecording : EndAction::endUnrecorded;
}

int64_t durationFromTimes(uint64_t start, uint64_t end) {
  return static_cast<int64_t>(end - start) / static_cast<int64_t>(fileTimeMinute);
}

int32_t durationShown(int64_t minutes) {
  if (minutes < 0) return 0;
  return minutes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(minutes);
}

uint64_t endFromDuration(uint64_t start, uint32_t minutes) { return start + minutes * fileTimeMinute; }

}  // namespace schedule

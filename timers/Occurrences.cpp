#include "timers/Occurrences.h"

#include <algorithm>

#include "schedule/ScheduleRules.h"
#include "timers/TextRules.h"

namespace timers {

namespace {

constexpr int sunday = 0, saturday = 6;
constexpr uint64_t daysAWeek = 7;
// Once both timers run, their occurrences repeat every week; a clash, if there is one, shows within the
// week after the later one begins and the day its first occurrence may reach into.
constexpr uint64_t clashWindow = 2 * daysAWeek * dayTicks;

int dayOfWeek(uint64_t fileTime) { return schedule::localFromFileTime(fileTime).dayOfWeek; }

}  // namespace

bool recordsOnDay(Repeat repeat, uint64_t fileTime) {
  if (repeat != Repeat::mondayToFriday) return true;
  int day = dayOfWeek(fileTime);
  return day != sunday && day != saturday;
}

bool occurrenceEndingAfter(const Timer& timer, uint64_t after, Occurrence& occurrence) {
  if (timer.end <= timer.start) return false;
  const uint64_t length = timer.end - timer.start;
  if (timer.repeat == Repeat::once) {
    occurrence = {timer.start, timer.end};
    return timer.end > after;
  }
  // Whole days past the timer's start until an occurrence's end lies after `after`.
  uint64_t days = timer.end > after ? 0 : (after - timer.end) / dayTicks + 1;
  const uint64_t step = timer.repeat == Repeat::weekly ? daysAWeek : 1;
  days = (days + step - 1) / step * step;
  const uint64_t lastDay = (UINT64_MAX - timer.end) / dayTicks;
  for (; days <= lastDay; days += step) {
    uint64_t start = timer.start + days * dayTicks;
    if (!recordsOnDay(timer.repeat, start)) continue;
    occurrence = {start, start + length};
    return true;
  }
  return false;
}

void moveTo(Timer& timer, const Occurrence& occurrence) {
  const std::string oldStamp = fileStampText(timer.start);
  size_t name = timer.file.find_last_of("\\/:");
  size_t at = timer.file.rfind(oldStamp);
  if (at != std::string::npos && (name == std::string::npos || at > name))
    timer.file.replace(at, oldStamp.size(), fileStampText(occurrence.start));
  timer.start = occurrence.start;
  timer.end = occurrence.end;
}

bool firstClash(const Timer& a, const Timer& b, Occurrence& ofA, Occurrence& ofB) {
  // An overlap lies after both timers' first starts, so the occurrences that end before the later start
  // take no part.
  const uint64_t from = std::max(a.start, b.start);
  const uint64_t until = from > UINT64_MAX - clashWindow ? UINT64_MAX : from + clashWindow;
  Occurrence x, y;
  for (uint64_t after = from; occurrenceEndingAfter(a, after, x) && x.start < until; after = x.end) {
    // b's first occurrence that ends after x starts is the only one that may overlap it first.
    if (occurrenceEndingAfter(b, x.start, y) && y.start < x.end) {
      ofA = x;
      ofB = y;
      return true;
    }
  }
  return false;
}

}  // namespace timers

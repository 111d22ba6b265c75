// When a timer records: a once timer at its one start, a daily one every day from its date, "Monday to
// Friday" on the working days, a weekly one on its date's day of the week. Every occurrence starts at the
// same wall-clock time and lasts as long, also across a change to or from summer time.
#pragma once

#include <cstdint>

#include "timers/Timer.h"

namespace timers {

struct Occurrence {
  uint64_t start = 0, end = 0;
};

// Whether an occurrence may start on the day of this local time (a once or daily timer on any day).
bool recordsOnDay(Repeat repeat, uint64_t fileTime);
// The first occurrence from the timer's start on whose end lies after `after`; false when there is none
// (a once timer that has ended).
bool occurrenceEndingAfter(const Timer& timer, uint64_t after, Occurrence& occurrence);
// The timer moved on to that occurrence: its times, and the date and time in its file's name when the name
// carries the old ones, so a repeating timer records each day into a file of its own.
void moveTo(Timer& timer, const Occurrence& occurrence);
// The first occurrences of two timers that overlap; false when none ever do.
bool firstClash(const Timer& a, const Timer& b, Occurrence& ofA, Occurrence& ofB);

}  // namespace timers

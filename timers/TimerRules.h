// The rules of the timers' list: making a timer from the dialog's fields, the checks that refuse one, what
// start-up does with timers whose time came while the program was not running, which timer starts or stops
// now, when the computer must next wake, and how a recording's end leaves its timer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "timers/Timer.h"

namespace timers {

// The timer of a date's midnight (a local file time) and two clock times in minutes since midnight: an end
// before the start is on the next day. A start and end at the same minute give no timer (false).
bool setTimes(Timer& timer, uint64_t dateMidnight, int startMinutes, int endMinutes);

struct Check {
  bool accepted = false;
  std::string message;  // why it was refused, naming the other timer of an overlap
};

// Checks a new or edited timer against the list at now (local, whole minutes); `replacing` is the index of
// the timer an edit replaces, or -1. A timer needs a file of at most longestFilePath characters. A timer whose time has passed is refused; a repeating timer starts with
// its first occurrence that has not ended (a "Monday to Friday" timer dated on a Saturday with the Monday).
// One card has one tuner: a timer that overlaps an active one, at any of their occurrences, is refused.
// When accepted, timer holds its first occurrence and is waiting.
Check checkTimer(Timer& timer, const std::vector<Timer>& list, int replacing, uint64_t now);

// Start-up at now: a timer left recording by a program that ended during it, and a waiting one, whose end
// has passed: a once timer becomes "Missed" (or "Failed" when it was recording), a repeating one moves on to
// its next occurrence. One whose start passed but whose end is ahead is waiting, so it starts at once.
// Returns whether anything changed (the list is then to be saved).
bool resumeAtStartup(std::vector<Timer>& list, uint64_t now);
// While running: waiting timers whose end passed without a start (the program was busy or asleep) end as
// at start-up. Returns whether anything changed.
bool settlePassed(std::vector<Timer>& list, uint64_t now);

// The waiting timer due to start at now (start reached, end ahead), the earliest first; -1 for none.
int timerToStart(const std::vector<Timer>& list, uint64_t now);
// The recording timer whose end has come; -1 for none.
int timerToStop(const std::vector<Timer>& list, uint64_t now);
// The next start after now of a waiting timer: when the waitable timer wakes the computer.
std::optional<uint64_t> nextWake(const std::vector<Timer>& list, uint64_t now);

// A recording's end: a once timer is "Done" (or "Failed: <reason>" with a reason), a repeating one moves on
// to its next occurrence and waits for it.
void finish(Timer& timer, const std::string& failure = std::string());
// The reason a timer gives up when its start finds the user's own recording running.
constexpr const char* recordingRunningReason = "a recording was running";

}  // namespace timers

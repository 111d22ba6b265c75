// A timer as one line of the settings file, for a person to read and edit:
//
//   2026-12-26 20:30-22:00; Once; 2; City Two; stay on; Waiting; D:\Video\City Two 2026-12-26 2030.avi
//
// the date of the (next) occurrence with its start and end (an end before the start is on the next day),
// the repeat, the channel's number and name, "shut down" or "stay on", the state, and the file, which takes
// the rest of the line (a file's name may hold ";", a channel's name cannot). Fields may carry spaces
// around them; words are read in any case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "timers/Timer.h"

namespace timers {

// The longest line read: a channel's name, a path, a reason and the fixed fields fit well within it.
constexpr size_t longestTimerLine = 1024;
constexpr size_t longestReason = 200;

std::string formatTimer(const Timer& timer);
// Reads a line; false with a message naming what is wrong (the timer is then left as it was).
bool parseTimer(std::string_view line, Timer& timer, std::string& problem);

}  // namespace timers

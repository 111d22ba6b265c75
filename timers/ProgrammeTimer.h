// Timers and the guide's programmes: the timer that Record makes of a programme, and whether a programme
// already has one (the guide window marks it). Programmes are given by their channel's name and their
// local start and stop, so this knows nothing of the guide's model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "timers/Timer.h"

namespace timers {

// A once timer for the programme from start to stop (local file times; cut to whole minutes, the stop
// rounded up so the programme's last seconds are recorded), into the default file with the title. False
// for a programme whose stop the guide does not know (stop not after start) or longer than a day.
bool timerForProgramme(const std::string& channelName, int channelNumber, uint64_t start, uint64_t stop,
                       const std::string& title, const std::string& captureFile, Timer& timer);

// The active timer of the channel (by name, as findTimerChannel compares names) one of whose occurrences
// overlaps start to stop; -1 for none.
int timerCovering(const std::vector<Timer>& list, const std::string& channelName, uint64_t start, uint64_t stop);

// The local time now in whole minutes, as the timers compare it: a timer starts within its first minute.
uint64_t timerNow();

}  // namespace timers

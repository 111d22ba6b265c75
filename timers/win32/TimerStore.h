// The timers of this run: read from the settings file at start-up, held here on the interface thread, and
// saved at once after every change, so that a crash loses no timer. Whoever shows them (the Timers dialog,
// the guide's marks) hears of each change; the runner arms the next wake from it.
#pragma once

#include <string>
#include <vector>

#include "timers/Timer.h"

class SettingsFile;

namespace timers {

// Reads the [Timers] section and settles the timers whose time came while the program was not running (a
// recording one cut off by the program's end, a passed one missed); saves when that changed anything.
void loadTimers(SettingsFile& file);
// The list and the lines of the section that did not read as timers ("Timer3: ..."), which are kept.
const std::vector<Timer>& timerList();
const std::vector<std::string>& timerProblems();

// Takes the list as the new one and saves it. False with the reason when it could not be saved: the list
// in memory holds the change all the same, and the next save tries again.
bool changeTimers(std::vector<Timer> list, std::string& failure);
// The same, for the runner, which has no one to tell but the Info field.
void changeTimersOrSay(std::vector<Timer> list);

// Told after every change, on the interface thread.
using TimersListener = void (*)();
void addTimersListener(TimersListener listener);
void removeTimersListener(TimersListener listener);

}  // namespace timers

// The command line's /timers: the timers' list as the settings file holds it, printed for scripts, one
// line a timer with its columns split by tabs. Nothing else is done: no card, no window.
#pragma once

namespace timers {

// Prints the list of the settings file at settingsPath (timers whose time passed unrecorded shown as the
// program would settle them), and the lines that do not read as timers on standard error.
void printTimers(const char* settingsPath);

}  // namespace timers

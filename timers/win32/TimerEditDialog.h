// The Timer dialog: one timer's channel, date, start and end, repeat, file and "Shut down when finished".
// The file follows the channel, the date and the start (the default name) until the user types one of
// their own. OK checks the timer against the list and says why one is refused, naming the timer it
// overlaps; the dialog then stays open.
#pragma once

#include <windows.h>

#include "timers/Timer.h"

namespace timers {

// A timer for the Add button: the current channel, today from the next whole hour for an hour, once,
// into the default file.
Timer newTimer();
// Shows timer for editing; true with the checked timer when OK took it (replacing is the index of the
// timer an edit replaces, -1 for a new one), false when the dialog was cancelled.
bool editTimer(HWND owner, Timer& timer, int replacing);

}  // namespace timers

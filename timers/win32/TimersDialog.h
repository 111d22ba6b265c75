// The Timers dialog: the list of timers (channel, date or days, start, end, file, state) with Add, Edit,
// Delete and Close. Every change is saved at once; the rows follow the runner's changes while it is open.
#pragma once

namespace timers {

// Opens the dialog over the main window and returns when it is closed.
void showTimersDialog();

}  // namespace timers

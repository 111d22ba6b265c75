// A timer as the Timers dialog's list view and the /timers listing show it: channel, date or days, start,
// end, file and state.
#pragma once

#include <string>
#include <vector>

#include "timers/Timer.h"

namespace timers {

struct TimerColumns {
  std::string channel;  // "2 - City Two"
  std::string when;     // "2026-12-26", "Daily from 2026-12-26", "Monday to Friday from 2026-12-28",
                        // "Saturdays from 2026-12-26"
  std::string start, end;  // "20:30", "22:00"
  std::string file;
  std::string state;
};

TimerColumns timerColumns(const Timer& timer);

// The /timers listing for scripts: one line a timer, its columns in the order above split by tabs (a tab
// within a column becomes a space), each line ended by a line feed; nothing for no timers.
std::string timersListing(const std::vector<Timer>& timers);

}  // namespace timers

// The waitable timer that resumes a sleeping computer for the next timer: armed at the next start, a
// little ahead of it, with resume asked for; given up when no timer waits, and at the program's end.
#pragma once

#include <cstdint>
#include <optional>

namespace timers {

// A wake this long before the start: resuming, the card's settling and the tuning take some seconds.
constexpr uint64_t wakeAheadTicks = 60ull * 10000000ull;  // 100 ns units

// Arms the wake at that local file time less wakeAheadTicks, or gives it up with none. False when the system
// would not set a waitable timer at all (one that cannot resume the computer still counts as set).
bool armWake(std::optional<uint64_t> localStart);
void releaseWake();

}  // namespace timers

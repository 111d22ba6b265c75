// The user's time zone: a moment in UTC as the wall-clock time it is here, with the summer time of that
// date. Both as file-time counts (100 ns units since 1601), local ones as the timers and the schedule keep
// them.
#pragma once

#include <cstdint>

namespace platform {

uint64_t localFromUtc(uint64_t utcFileTime);

}  // namespace platform

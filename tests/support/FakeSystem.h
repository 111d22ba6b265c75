// The fake system half of the platform for native tests: a millisecond counter that moves on by itself at
// every read (so waits that spin on it end at once), a counted yield, a set local time and set drives.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace fake {

// Resets everything: counters at 0, step 1 ms, no drives, local time 2026-03-08 14:30:05.
void reset();
// Each read of platform::milliseconds() returns the counter and then moves it on by step.
void setMilliseconds(uint32_t now, uint32_t step = 1);
void setTickCount(uint32_t now);
uint32_t yieldCount();
void setLocalTime(const platform::LocalTime& time);
// Drive letter 'C' to 'Z'; a drive that was never set has no root directory.
void setDrive(char letter, platform::DriveType type, uint64_t freeBytes, bool queryWorks = true);

}  // namespace fake

// How a recording goes, measured from the drop of free space on the capture drive: written and free
// megabytes, the current and average rates and the time left before the disk is full. All arithmetic is
// unsigned and wraps, as the millisecond counter and the free-space figures do.
#pragma once

#include <cstdint>

#include "app/state/BoundedText.h"

struct CaptureStatistics {
  uint64_t freeAtStart = 0;
  uint32_t startTick = 0;
  uint64_t lastFree = 0;
  uint32_t lastTick = 0;
  uint32_t statusCount = 1;  // never reset
};

namespace capture {

struct StatisticsTexts {
  Text fileSize;  // field 1028
  Text current;   // field 1023
  Text average;   // field 1025
};

void startStatistics(CaptureStatistics& statistics, uint32_t now, uint64_t freeBytes);
// One refresh at millisecond count now with freeBytes left on the drive; moves lastTick and lastFree on.
StatisticsTexts refreshStatistics(CaptureStatistics& statistics, uint32_t now, uint64_t freeBytes,
                                  bool recording);
// Counts one progress message; true when the statistics are due with it, every cadence-th message.
// A cadence of 0 falls back to fallbackCadence, which is never 0.
bool countStatusMessage(CaptureStatistics& statistics, uint32_t cadence, uint32_t fallbackCadence);

}  // namespace capture

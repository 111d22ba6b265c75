// How a recording goes, measured from the drop of free space on the capture drive: written and free
// megabytes, the current and average rates and the time left before the disk is full. The millisecond
// counter is unsigned and wraps; space freed meanwhile by another program counts as nothing written.
#pragma once

#include <cstdint>

#include "base/BoundedText.h"

struct CaptureStatistics {
  uint64_t freeAtStart = 0;
  uint32_t startTick = 0;
  uint64_t lastFree = 0;
  uint32_t lastTick = 0;
  uint32_t statusCount = 1;  // never reset
};

namespace capture {

// A rate over less time than this is mostly the disk's write-behind and the file's index: none is shown,
// and the interval goes on growing until the next refresh.
constexpr uint32_t shortestRateInterval = 500;  // milliseconds

struct StatisticsTexts {
  Text fileSize;  // field 1028
  Text current;   // field 1023
  Text average;   // field 1025
};

enum class RecordingPhase {
  idle,       // the free megabytes only
  recording,  // written and free megabytes, both rates with the time left
  ended,      // the recording just stopped: what it wrote and its average rate, no current rate
};

// The recording starts measuring: its first refresh counts from here, not from a refresh before it.
void startStatistics(CaptureStatistics& statistics, uint32_t now, uint64_t freeBytes);
// One refresh at millisecond count now with freeBytes left on the drive; moves lastTick and lastFree on
// unless the interval was too short to give a rate.
StatisticsTexts refreshStatistics(CaptureStatistics& statistics, uint32_t now, uint64_t freeBytes,
                                  RecordingPhase phase);
// Counts one progress message; true when the statistics are due with it, every cadence-th message.
// A cadence of 0 falls back to fallbackCadence, which is never 0.
bool countStatusMessage(CaptureStatistics& statistics, uint32_t cadence, uint32_t fallbackCadence);

}  // namespace capture

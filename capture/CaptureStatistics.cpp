#include "capture/CaptureStatistics.h"

#include <cinttypes>
#include <cstdio>

namespace capture {

namespace {

constexpr unsigned rateShift = 10;  // bytes per millisecond times 1024
constexpr unsigned megabyteShift = 20;

struct TimeLeft {
  uint32_t hours, minutes, seconds;
};

// free / rate counts units of 1.024 s; they are shown as seconds.
TimeLeft timeLeft(uint64_t freeBytes, uint32_t rate) {
  if (rate == 0) return {0, 0, 0};
  uint32_t total = static_cast<uint32_t>(freeBytes / rate);
  uint32_t hours = total / 3600;
  return {hours, total / 60 - hours * 60, total % 60};
}

// The drop of free space; a rise (another program freed space) is no writing.
uint64_t writtenBetween(uint64_t freeBefore, uint64_t freeNow) {
  return freeBefore > freeNow ? freeBefore - freeNow : 0;
}

uint32_t rateOf(uint64_t written, uint32_t milliseconds) {
  return static_cast<uint32_t>((written << rateShift) / milliseconds);
}

Text rateText(uint32_t rate, uint64_t freeBytes) {
  TimeLeft left = timeLeft(freeBytes, rate);
  return formatText("%" PRIu32 " kb/s  -  %" PRIu32 " h %02" PRIu32 " m %02" PRIu32 " s left", rate >> rateShift,
                    left.hours, left.minutes, left.seconds);
}

// The average over the whole recording, once it has run long enough to have one.
Text averageText(const CaptureStatistics& statistics, uint32_t sinceStart, uint64_t freeBytes) {
  if (sinceStart < shortestRateInterval) return Text{};
  return rateText(rateOf(writtenBetween(statistics.freeAtStart, freeBytes), sinceStart), freeBytes);
}

}  // namespace

void startStatistics(CaptureStatistics& statistics, uint32_t now, uint64_t freeBytes) {
  statistics.freeAtStart = freeBytes;
  statistics.startTick = now;
  statistics.lastFree = freeBytes;
  statistics.lastTick = now;
}

StatisticsTexts refreshStatistics(CaptureStatistics& statistics, uint32_t now, uint64_t freeBytes,
                                  RecordingPhase phase) {
  const uint32_t sinceLast = now - statistics.lastTick;
  const uint32_t sinceStart = now - statistics.startTick;
  const uint64_t writtenSinceLast = writtenBetween(statistics.lastFree, freeBytes);
  const bool longEnough = sinceLast >= shortestRateInterval;
  if (phase != RecordingPhase::recording || longEnough) {
    statistics.lastTick = now;
    statistics.lastFree = freeBytes;
  }

  StatisticsTexts texts{};
  if (phase == RecordingPhase::idle) {
    texts.fileSize = formatText("%" PRIu64 " Mb free", freeBytes >> megabyteShift);
    return texts;
  }
  if (phase == RecordingPhase::recording && longEnough)
    texts.current = rateText(rateOf(writtenSinceLast, sinceLast), freeBytes);
  texts.average = averageText(statistics, sinceStart, freeBytes);
  texts.fileSize = formatText("%" PRIu64 " / %" PRIu64 " Mb",
                              writtenBetween(statistics.freeAtStart, freeBytes) >> megabyteShift,
                              freeBytes >> megabyteShift);
  return texts;
}

bool countStatusMessage(CaptureStatistics& statistics, uint32_t cadence, uint32_t fallbackCadence) {
  if (cadence == 0) cadence = fallbackCadence ? fallbackCadence : 1;
  bool due = statistics.statusCount % cadence == 0;
  ++statistics.statusCount;
  return due;
}

}  // namespace capture

/*
 * Places frames by integer arithmetic in thousandths of a frame: framePosition converts a clock
 * time such as SoundClock::at gives, and placeFrame compares the result with the next free frame.
 */
#include "recorder/FramePlacement.h"

namespace recorder {

namespace {
constexpr int64_t microsecondsPerSecond = 1000000;
constexpr int64_t thousandths = 1000;
}  // namespace

int64_t framePosition(int64_t clockMicroseconds, FrameRate rate) {
  // Whole seconds apart, so that days of microseconds times a rate of 30000 stay far inside 64 bits.
  const int64_t seconds = clockMicroseconds / microsecondsPerSecond;
  const int64_t rest = clockMicroseconds % microsecondsPerSecond;
  // At 30000/1001, 1.5 seconds give 29970 + 14985 = 44955, each term cut to a whole thousandth.
  return seconds * rate.rate * thousandths / rate.scale +
         rest * rate.rate * thousandths / (static_cast<int64_t>(rate.scale) * microsecondsPerSecond);
}

Placement placeFrame(int64_t clockMicroseconds, uint64_t nextFrame, FrameRate rate) {
  const int64_t offset = framePosition(clockMicroseconds, rate) - static_cast<int64_t>(nextFrame) * thousandths;
  Placement placement;
  // At 25 frames a second, 384000 microseconds are 9600; with nextFrame 8 the offset is 1600,
  // which rounds to 2 repeats.
  if (offset >= placementTolerance)
    placement.repeats = static_cast<uint32_t>((offset + thousandths / 2) / thousandths);
  else if (offset <= -placementTolerance)
    placement.leaveOut = true;
  return placement;
}

int64_t SoundClock::at(uint64_t time) const {
  // 72000 blocks at 48000 a second are 1000000 + 500000 microseconds; blocksPerSecond_ must not be
  // 0.
  const int64_t written = static_cast<int64_t>(blocks_ / blocksPerSecond_) * microsecondsPerSecond +
                          static_cast<int64_t>(blocks_ % blocksPerSecond_) * microsecondsPerSecond / blocksPerSecond_;
  return written + (static_cast<int64_t>(time) - static_cast<int64_t>(anchorTime_));
}

}  // namespace recorder


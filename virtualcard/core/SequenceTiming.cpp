#include "virtualcard/core/SequenceTiming.h"

#include <cmath>

namespace vc {

namespace {
constexpr uint64_t microSecondsPerSecond = 1000000;
constexpr uint64_t partsPerMillion = 1000000;

uint64_t sequenceMicroseconds(const SequenceTiming& timing, uint64_t frames) {
  return frames * timing.microSecondsPerFrame;
}
}  // namespace

int64_t frameDueMicroseconds(const SequenceTiming& timing, uint32_t index) {
  double due = static_cast<double>(sequenceMicroseconds(timing, index));
  return static_cast<int64_t>(timing.clock == 1 ? due : due / timing.clock);
}

uint32_t firstHeldFrame(const SequenceTiming& timing, uint32_t next, int64_t realElapsedMicroseconds) {
  if (realElapsedMicroseconds <= 0) return next;
  double sequence = static_cast<double>(realElapsedMicroseconds) * timing.clock;
  uint64_t latest = static_cast<uint64_t>(sequence / timing.microSecondsPerFrame);
  uint64_t buffers = timing.buffers == 0 ? 1 : timing.buffers;
  if (latest < next + buffers) return next;
  return static_cast<uint32_t>(latest - buffers + 1);
}

bool frameSkipped(const SequenceTiming& timing, uint32_t index) {
  return timing.skipEvery > 1 && (static_cast<uint64_t>(index) + 1) % timing.skipEvery == 0;
}

uint32_t frameTimeMilliseconds(const SequenceTiming& timing, uint32_t index) {
  return static_cast<uint32_t>(sequenceMicroseconds(timing, index) / 1000);
}

// In whole numbers, so that a long sequence's count is exact: the sound clock in millionths, and the
// samples of the nominal rate split into whole ones and the millionths left over.
uint64_t soundSamplesBy(const SequenceTiming& timing, uint32_t samplesPerSecond, uint32_t frames) {
  const uint64_t t = sequenceMicroseconds(timing, frames);
  const uint64_t millionths = static_cast<uint64_t>(std::llround(timing.soundClock * partsPerMillion));
  const uint64_t part = t % microSecondsPerSecond * samplesPerSecond;
  const uint64_t nominal = t / microSecondsPerSecond * samplesPerSecond + part / microSecondsPerSecond;
  const uint64_t leftOver = part % microSecondsPerSecond * millionths / partsPerMillion;
  return (nominal * millionths + leftOver) / partsPerMillion;
}

}  // namespace vc

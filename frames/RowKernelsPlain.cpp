/*
 * Makes lines one byte at a time with the rounding helpers and the motion rule of
 * frames/MotionRule.h. The SSE2 kernels finish their lines with these functions, so both must
 * round alike.
 */
#include "frames/MotionRule.h"
#include "frames/RowKernels.h"

namespace frames {

namespace {

void interpolatePlain(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(averageUp(a[i], b[i]));
}

void interpolateAndCopyPlain(const uint8_t* a, const uint8_t* b, uint8_t* out, uint8_t* copyOfB, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) {
    out[i] = static_cast<uint8_t>(averageUp(a[i], b[i]));
    copyOfB[i] = b[i];
  }
}

void blendPlain(const uint8_t* above, const uint8_t* line, const uint8_t* below, uint8_t* out, size_t bytes) {
  // The sum is an int and at most 4 x 255 + 2 = 1022, so the shifted result fits a byte.
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>((above[i] + 2 * line[i] + below[i] + 2) >> 2);
}

void motionPlain(const MotionLines& lines, uint8_t* out, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) {
    MotionSample sample;
    sample.above = lines.above[i];
    sample.below = lines.below[i];
    sample.later = lines.later[i];
    sample.earlier = lines.earlier[i];
    sample.earlierAbove = lines.earlierAbove[i];
    sample.earlierBelow = lines.earlierBelow[i];
    // The lines two away are averaged over both frames, rounding up, before the rule sees them,
    // just as the SSE2 kernel does.
    sample.twoAbove = static_cast<uint8_t>(averageUp(lines.earlierTwoAbove[i], lines.laterTwoAbove[i]));
    sample.twoBelow = static_cast<uint8_t>(averageUp(lines.earlierTwoBelow[i], lines.laterTwoBelow[i]));
    out[i] = motionAdaptiveSample(sample);
  }
}

// In the member order of RowKernels.
constexpr RowKernels plain = {interpolatePlain, interpolateAndCopyPlain, blendPlain, motionPlain};

}  // namespace

const RowKernels& plainRowKernels() { return plain; }

}  // namespace frames

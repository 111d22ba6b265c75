// The motion-adaptive rule for one byte of a missing line, in the family of yadif: the temporal value
// (the missing line's own field, averaged over the fields just before and just after the kept one) is
// taken where the picture is still, and pulled towards the spatial value (the kept field's lines above
// and below, averaged) as far as the motion measured around it allows. Motion is the change of the missing
// line between those two fields, the change of the kept lines from the previous frame, and, where the
// picture changes at all, a temporal value that stands out beyond both its spatial neighbours while the
// lines two away do too (a comb). A still picture, even one with stripes a line apart, is woven exactly,
// so still text stays as sharp as the frame. Every step is a saturating byte operation, so the SSE2 kernel
// computes exactly the same.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace frames {

// A change of this much or less is the noise of a still picture: it never lets the comb test in.
constexpr uint8_t stillNoise = 3;

struct MotionSample {
  uint8_t above, below;                // kept field, lines y - 1 and y + 1
  uint8_t later, earlier;              // line y: this frame's second field, the previous frame's
  uint8_t earlierAbove, earlierBelow;  // the kept field's lines in the previous frame
  uint8_t twoAbove, twoBelow;          // lines y - 2 and y + 2, averaged over the two frames
};

// In int, so that the compiler picks without branching: a picture's bytes are no pattern to predict.
inline int averageUp(int a, int b) { return (a + b + 1) >> 1; }
inline int minusOrZero(int a, int b) { return std::max(a - b, 0); }
inline int distance(int a, int b) { return std::abs(a - b); }

inline uint8_t motionAdaptiveSample(const MotionSample& s) {
  const int temporal = averageUp(s.earlier, s.later);
  const int spatial = averageUp(s.above, s.below);
  const int lineChange = distance(s.earlier, s.later) >> 1;
  const int keptChange = averageUp(distance(s.earlierAbove, s.above), distance(s.earlierBelow, s.below));
  // The temporal value a peak (or a trough) against both spatial neighbours, with a line two away the same.
  const int peak = std::min(std::min(minusOrZero(temporal, s.below), minusOrZero(temporal, s.above)),
                            std::max(minusOrZero(s.twoAbove, s.above), minusOrZero(s.twoBelow, s.below)));
  const int trough = std::min(std::min(minusOrZero(s.below, temporal), minusOrZero(s.above, temporal)),
                              std::max(minusOrZero(s.above, s.twoAbove), minusOrZero(s.below, s.twoBelow)));
  const int change = std::max(lineChange, keptChange);
  const int combAllowed = -static_cast<int>(change > stillNoise);  // all ones, or 0
  const int motion = std::max(change, std::max(peak, trough) & combAllowed);
  const int low = minusOrZero(temporal, motion);
  const int high = std::min(255, temporal + motion);
  return static_cast<uint8_t>(std::min(std::max(spatial, low), high));
}

}  // namespace frames

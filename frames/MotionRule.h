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

namespace frames {

// A change of this much or less is the noise of a still picture: it never lets the comb test in.
constexpr uint8_t stillNoise = 3;

struct MotionSample {
  uint8_t above, below;                // kept field, lines y - 1 and y + 1
  uint8_t later, earlier;              // line y: this frame's second field, the previous frame's
  uint8_t earlierAbove, earlierBelow;  // the kept field's lines in the previous frame
  uint8_t twoAbove, twoBelow;          // lines y - 2 and y + 2, averaged over the two frames
};

inline uint8_t averageUp(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b + 1) >> 1); }
inline uint8_t minusOrZero(uint8_t a, uint8_t b) { return a > b ? static_cast<uint8_t>(a - b) : 0; }
inline uint8_t distance(uint8_t a, uint8_t b) { return a > b ? static_cast<uint8_t>(a - b) : static_cast<uint8_t>(b - a); }

inline uint8_t motionAdaptiveSample(const MotionSample& s) {
  const uint8_t temporal = averageUp(s.earlier, s.later);
  const uint8_t spatial = averageUp(s.above, s.below);
  const uint8_t lineChange = static_cast<uint8_t>(distance(s.earlier, s.later) >> 1);
  const uint8_t keptChange = averageUp(distance(s.earlierAbove, s.above), distance(s.earlierBelow, s.below));
  // The temporal value a peak (or a trough) against both spatial neighbours, with a line two away the same.
  const uint8_t peak = std::min({minusOrZero(temporal, s.below), minusOrZero(temporal, s.above),
                                 std::max(minusOrZero(s.twoAbove, s.above), minusOrZero(s.twoBelow, s.below))});
  const uint8_t trough = std::min({minusOrZero(s.below, temporal), minusOrZero(s.above, temporal),
                                   std::max(minusOrZero(s.above, s.twoAbove), minusOrZero(s.below, s.twoBelow))});
  const uint8_t change = std::max(lineChange, keptChange);
  const uint8_t motion = change > stillNoise ? std::max({change, peak, trough}) : change;
  const uint8_t low = minusOrZero(temporal, motion);
  const uint8_t high = static_cast<uint8_t>(std::min(255, temporal + motion));
  return std::min(std::max(spatial, low), high);
}

}  // namespace frames

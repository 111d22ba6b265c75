/*
 * Makes lines sixteen bytes at a time with saturating and averaging byte operations, matching the
 * plain kernels byte for byte. Each kernel runs while whole blocks fit and passes the remaining
 * bytes to its plain counterpart, with every pointer moved on by the same offset. Lines shorter
 * than a block are therefore made by the plain kernels alone. In a build without SSE2 the plain
 * table is returned instead.
 */
#include "frames/MotionRule.h"
#include "frames/RowKernels.h"
#include "frames/Sse2.h"

#if ZELO_FRAMES_SSE2
#include <emmintrin.h>
#endif

namespace frames {

#if ZELO_FRAMES_SSE2

namespace {

constexpr size_t lane = 16;  // bytes in an SSE2 register

inline __m128i load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// One of the two saturating differences is 0, so the OR is the absolute difference: for 10 and 14,
// 0 | 4 = 4.
inline __m128i distance(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }
// SSE2 has no byte shift. The 16-bit one moves the upper byte's lowest bit into the top of the
// lower byte, and the mask removes it.
inline __m128i halve(__m128i a) { return _mm_and_si128(_mm_srli_epi16(a, 1), _mm_set1_epi8(0x7F)); }
inline __m128i averageDown(__m128i a, __m128i b) {
  // avg rounds up, which adds a half exactly when the lowest bits differ; that bit is taken off
  // again. For 10 and 13: 12 - 1 = 11.
  return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}
inline __m128i min3(__m128i a, __m128i b, __m128i c) { return _mm_min_epu8(_mm_min_epu8(a, b), c); }

void interpolateSse2(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t bytes) {
  size_t i = 0;
  // Of 100 bytes, this loop makes 64, the next one 32, and the plain kernel the last 4.
  for (; i + 4 * lane <= bytes; i += 4 * lane) {
    const __m128i r0 = _mm_avg_epu8(load(a + i), load(b + i));
    const __m128i r1 = _mm_avg_epu8(load(a + i + lane), load(b + i + lane));
    const __m128i r2 = _mm_avg_epu8(load(a + i + 2 * lane), load(b + i + 2 * lane));
    const __m128i r3 = _mm_avg_epu8(load(a + i + 3 * lane), load(b + i + 3 * lane));
    store(out + i, r0);
    store(out + i + lane, r1);
    store(out + i + 2 * lane, r2);
    store(out + i + 3 * lane, r3);
  }
  for (; i + lane <= bytes; i += lane) store(out + i, _mm_avg_epu8(load(a + i), load(b + i)));
  plainRowKernels().interpolate(a + i, b + i, out + i, bytes - i);
}

void interpolateAndCopySse2(const uint8_t* a, const uint8_t* b, uint8_t* out, uint8_t* copyOfB, size_t bytes) {
  size_t i = 0;
  for (; i + 2 * lane <= bytes; i += 2 * lane) {
    // Each block of b is loaded once and serves both the average and the copy.
    const __m128i b0 = load(b + i), b1 = load(b + i + lane);
    store(out + i, _mm_avg_epu8(load(a + i), b0));
    store(out + i + lane, _mm_avg_epu8(load(a + i + lane), b1));
    store(copyOfB + i, b0);
    store(copyOfB + i + lane, b1);
  }
  plainRowKernels().interpolateAndCopy(a + i, b + i, out + i, copyOfB + i, bytes - i);
}

// (above + 2 line + below + 2) / 4 is exactly the rounded-up average of line with the rounded-down average
// of above and below, which stays in bytes.
void blendSse2(const uint8_t* above, const uint8_t* line, const uint8_t* below, uint8_t* out, size_t bytes) {
  size_t i = 0;
  for (; i + lane <= bytes; i += lane) {
    store(out + i, _mm_avg_epu8(load(line + i), averageDown(load(above + i), load(below + i))));
  }
  plainRowKernels().blend(above + i, line + i, below + i, out + i, bytes - i);
}

// motionAdaptiveSample (frames/MotionRule.h), sixteen bytes at a time.
__m128i motionLane(const MotionLines& l, size_t i) {
  const __m128i above = load(l.above + i), below = load(l.below + i);
  const __m128i later = load(l.later + i), earlier = load(l.earlier + i);
  const __m128i twoAbove = _mm_avg_epu8(load(l.earlierTwoAbove + i), load(l.laterTwoAbove + i));
  const __m128i twoBelow = _mm_avg_epu8(load(l.earlierTwoBelow + i), load(l.laterTwoBelow + i));
  const __m128i temporal = _mm_avg_epu8(earlier, later);
  const __m128i spatial = _mm_avg_epu8(above, below);
  // Half the change is about the distance from temporal to either field's value: 100 and 110 give
  // temporal 105 and a change of 5.
  const __m128i lineChange = halve(distance(earlier, later));
  const __m128i keptChange =
      _mm_avg_epu8(distance(load(l.earlierAbove + i), above), distance(load(l.earlierBelow + i), below));
  // Peak needs temporal above both neighbours and trough needs it below both, so at most one is
  // nonzero in a byte. With temporal 120, above 100, below 104, twoAbove 118 and twoBelow 104,
  // peak is min(16, 20, 18) = 16.
  const __m128i peak = min3(_mm_subs_epu8(temporal, below), _mm_subs_epu8(temporal, above),
                            _mm_max_epu8(_mm_subs_epu8(twoAbove, above), _mm_subs_epu8(twoBelow, below)));
  const __m128i trough = min3(_mm_subs_epu8(below, temporal), _mm_subs_epu8(above, temporal),
                              _mm_max_epu8(_mm_subs_epu8(above, twoAbove), _mm_subs_epu8(below, twoBelow)));
  const __m128i change = _mm_max_epu8(lineChange, keptChange);
  // Stands in for an unsigned byte comparison, which SSE2 lacks: the saturating difference is 0
  // exactly when change is at most stillNoise. A change of 3 gives all ones, 4 gives 0.
  const __m128i still = _mm_cmpeq_epi8(_mm_subs_epu8(change, _mm_set1_epi8(stillNoise)), _mm_setzero_si128());
  // andnot drops peak and trough where the byte is still, so fine stripes in a still picture
  // aren't taken for combing.
  const __m128i motion = _mm_max_epu8(change, _mm_andnot_si128(still, _mm_max_epu8(peak, trough)));
  const __m128i low = _mm_subs_epu8(temporal, motion);
  // Saturates at 255, where 250 + 10 would otherwise wrap to 4 and put high below low.
  const __m128i high = _mm_adds_epu8(temporal, motion);
  // With motion 0, low and high both equal temporal, and the line is woven whatever spatial is.
  return _mm_min_epu8(_mm_max_epu8(spatial, low), high);
}

MotionLines advanced(const MotionLines& l, size_t i) {
  // The values must follow the declaration order of MotionLines: all are plain byte pointers, so a
  // swap would compile and spoil only the bytes at the end of a line.
  return {l.above + i,        l.below + i,         l.later + i,           l.earlier + i,
          l.earlierAbove + i, l.earlierBelow + i,  l.laterTwoAbove + i,   l.earlierTwoAbove + i,
          l.laterTwoBelow + i, l.earlierTwoBelow + i};
}

void motionSse2(const MotionLines& lines, uint8_t* out, size_t bytes) {
  size_t i = 0;
  for (; i + lane <= bytes; i += lane) store(out + i, motionLane(lines, i));
  plainRowKernels().motion(advanced(lines, i), out + i, bytes - i);
}

constexpr RowKernels sse2 = {interpolateSse2, interpolateAndCopySse2, blendSse2, motionSse2};

}  // namespace

const RowKernels& sse2RowKernels() { return sse2; }
// Fixed when the program is built; the processor isn't asked at run time.
bool haveSse2() { return true; }

#else

const RowKernels& sse2RowKernels() { return plainRowKernels(); }
bool haveSse2() { return false; }

#endif

}  // namespace frames

// BT.601 studio range (Y 16 to 235, U and V 16 to 240 around 128) to full-range RGB, in the fixed point
// that the plain and the SSE2 conversions share: each term is ((x << 7) x coefficient) >> 16, the high half
// of a 16-bit product, so a term is x x coefficient / 512 in sixteenths of a level, and the sum, rounded,
// is shifted down by 4. Coefficients are the BT.601 ones scaled by 8192.
#pragma once

#include <cstdint>

namespace frames::bt601 {

constexpr int32_t blackY = 16;
constexpr int32_t zeroChroma = 128;
constexpr int32_t inputShift = 7;
constexpr int32_t sumRounding = 8;
constexpr int32_t sumShift = 4;

constexpr int16_t yScale = 9539;  // 255 / 219 = 1.164383
constexpr int16_t vToR = 13075;   // 1.596027
constexpr int16_t uToG = 3209;    // 0.391762
constexpr int16_t vToG = 6660;    // 0.812968
constexpr int16_t uToB = 16525;   // 2.017232

}  // namespace frames::bt601

// A channel's own percentages applied to the global picture levels and volume.
#pragma once

#include <cstdint>

namespace channels {

// percent x level / 100, truncated toward zero, for the decoder or the mixer, which clamp it themselves.
// The product is formed in 64 bits and the result held to the 32-bit range, so a huge percentage raises
// the level to the receiver's maximum instead of wrapping round to a small or negative one.
int32_t scaledLevel(int32_t level, int32_t percent);

}  // namespace channels

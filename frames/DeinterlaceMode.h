// The deinterlace modes as the setting Deinterlace numbers them, their names in the menu and on the
// picture, and the step of the D key.
#pragma once

#include <cstdint>

namespace frames {

enum class DeinterlaceMode : int32_t {
  off = 0,  // the driver's own picture
  weave = 1,
  bob = 2,
  blend = 3,
  motionAdaptive = 4,
};

constexpr int32_t deinterlaceModeCount = 5;

// A stored value out of range is Off, the driver's picture.
DeinterlaceMode deinterlaceModeFromSetting(int32_t value);
const char* deinterlaceModeName(DeinterlaceMode mode);
// Off, Weave, Bob, Blend, Motion adaptive, then Off again.
DeinterlaceMode nextDeinterlaceMode(DeinterlaceMode mode);

}  // namespace frames

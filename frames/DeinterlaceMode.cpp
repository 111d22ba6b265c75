/*
 * Turns stored numbers into modes, modes into menu names and a mode into its successor, with
 * deinterlaceModeFromSetting as the range check behind all three.
 */
#include "frames/DeinterlaceMode.h"

namespace frames {

namespace {

// Indexed by the mode's number, so the order must match the enum.
constexpr const char* names[deinterlaceModeCount] = {"Off", "Weave", "Bob", "Blend", "Motion adaptive"};

}  // namespace

DeinterlaceMode deinterlaceModeFromSetting(int32_t value) {
  if (value < 0 || value >= deinterlaceModeCount) return DeinterlaceMode::off;
  return static_cast<DeinterlaceMode>(value);
}

const char* deinterlaceModeName(DeinterlaceMode mode) {
  return names[static_cast<int32_t>(deinterlaceModeFromSetting(static_cast<int32_t>(mode)))];
}

DeinterlaceMode nextDeinterlaceMode(DeinterlaceMode mode) {
  const int32_t value = static_cast<int32_t>(deinterlaceModeFromSetting(static_cast<int32_t>(mode)));
  // 4 wraps to 0.
  return deinterlaceModeFromSetting((value + 1) % deinterlaceModeCount);
}

}  // namespace frames

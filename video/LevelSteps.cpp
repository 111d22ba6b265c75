#include "video/LevelSteps.h"

#include <algorithm>
#include <limits>

namespace video {

namespace {

int32_t stepWithin(int32_t value, int32_t step, bool up, int32_t highest) {
  const int64_t next = static_cast<int64_t>(value) + (up ? step : -step);
  return static_cast<int32_t>(std::clamp<int64_t>(next, 0, highest));
}

}  // namespace

int32_t stepVolume(int32_t volume, bool up) { return stepWithin(volume, volumeStep, up, volumeMax); }

int32_t volumePercent(int32_t volume) {
  return static_cast<int32_t>(static_cast<int64_t>(volume) * 100 / volumeMax);
}

int32_t scaledLevel(int32_t level, int32_t percent) {
  const int64_t scaled = static_cast<int64_t>(percent) * level / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(scaled, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace video

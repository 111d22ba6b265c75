#include "video/LevelSteps.h"

#include <algorithm>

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

}  // namespace video

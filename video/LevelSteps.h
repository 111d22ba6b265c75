// The level keys of the main window: the picture levels' steps, the volumes stepped within their range,
// and the volume shown as a percentage.
#pragma once

#include <cstdint>

namespace video {

constexpr int32_t pictureLevelMax = 255;
constexpr int32_t pictureStep = 1;
constexpr int32_t pictureShiftStep = 5;
constexpr int32_t volumeMax = 65535;
constexpr int32_t volumeStep = 1638;  // about 2.5 %

// The volume or the line volume one step up or down, held to 0..65535.
int32_t stepVolume(int32_t volume, bool up);
// The volume as the on-screen texts show it: value x 100 / 65535, truncated.
int32_t volumePercent(int32_t volume);

}  // namespace video

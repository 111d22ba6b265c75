// Each station's test card has a colour of its own, so that a screenshot or a clipboard pixel tells the
// stations apart: the table's colour for stations 0 to 7, the same colours three quarters, a half and a
// quarter as bright for stations 8 to 15, 16 to 23 and 24 to 31, and so on round again.
#pragma once

#include "virtualcard/capture/FrameBuffer.h"

namespace vcap {

constexpr Rgb stationColourTable[] = {
    {200, 40, 40},   // 0 red
    {40, 160, 40},   // 1 green
    {40, 80, 200},   // 2 blue
    {220, 140, 20},  // 3 orange
    {20, 170, 170},  // 4 teal
    {140, 50, 170},  // 5 purple
    {150, 150, 30},  // 6 olive
    {120, 70, 30},   // 7 brown
};

Rgb stationColour(int station);

}  // namespace vcap

// The card's picture (a 24-bit bottom-up DIB) in the layouts its driver hands out: the DIBs as they are
// stored (rows bottom-up, padded to 4 bytes) and the YUV layouts capture cards deliver (rows top-down, ITU-R
// BT.601 studio range, chroma taken at the even pixel of each pair as a 4:2:2 decoder samples it). Each
// replaces out by the frame in its layout.
#pragma once

#include <cstdint>
#include <vector>

#include "virtualcard/capture/FrameBuffer.h"

namespace vcap {

using FrameConversion = void (*)(const FrameBuffer& frame, std::vector<uint8_t>& out);

void toRgb24(const FrameBuffer& frame, std::vector<uint8_t>& out);
void toRgb32(const FrameBuffer& frame, std::vector<uint8_t>& out);  // blue, green, red, 0
void toYuy2(const FrameBuffer& frame, std::vector<uint8_t>& out);   // Y0 U Y1 V
void toUyvy(const FrameBuffer& frame, std::vector<uint8_t>& out);   // U Y0 V Y1
void toI420(const FrameBuffer& frame, std::vector<uint8_t>& out);   // the Y plane, then U and V at half size
void toY800(const FrameBuffer& frame, std::vector<uint8_t>& out);   // the Y plane alone

}  // namespace vcap

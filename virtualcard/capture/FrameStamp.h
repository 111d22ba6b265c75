// The frame stamp: each frame's number written into the picture as a row of black and white cells, so that
// a test reads from a screenshot or a recorded file which frame it sees. The cells are large and sit in a
// band of the station's colour that 16:9 Zoom keeps on screen, so the number survives scaling (by two each
// way and more), YUV 4:2:2 (black and white have no colour) and interlacing (both fields carry it).
//
// Layout, in fractions of the picture, so that it is read the same at every size: the band from 11/16 to
// 12/16 of the height, from the left edge; cell i spans i/40 to (i+1)/40 of the width. Cell 0 is white,
// cell 1 black, cells 2 to 25 the number's 24 bits from the highest (white for 1), cell 26 the parity
// (white when the 24 bits hold an odd number of ones), cell 27 black. Read each cell's middle: luma above
// half is white. tests/e2e/vcard_stamp.py reads it.
#pragma once

#include <cstdint>

#include "virtualcard/capture/FrameBuffer.h"
#include "virtualcard/capture/FramePainter.h"

namespace vcap {

constexpr int stampCellsAcross = 40;  // a cell is a fortieth of the width
constexpr int stampBits = 24;
constexpr int stampCells = 2 + stampBits + 2;  // the two markers, the bits, the parity and the end

// The band, top-down.
Box stampBand(int width, int height);
// The cell's box within the band.
Box stampCell(int width, int height, int cell);
// Writes number (modulo 2^24) into the frame.
void drawFrameStamp(const FrameBuffer& frame, uint32_t number);

}  // namespace vcap

// The patterns of the virtual card's pictures, drawn into a frame; the captions are written over them
// with GDI (FrameCanvas). A test card, top to bottom: the station's colour; a black caption box across the
// middle three quarters from 1/8 to 3/8 of the height; the station's colour again; eight grey steps from
// black to white from 1/2 to 5/8; a white square moving left to right from 3/4 to 7/8, once every 50
// frames; the station's colour below. Above 3/4 of the height the left and right eighths are always the
// station's colour, and so is the band from 3/8 to 1/2 across the whole width.
//
// A picture taller than one field is interlaced, as a card's frame is: its even lines (the top field) are
// taken at one moment and its odd lines half a frame later (20 ms at the card's 25 frames a second), so the
// moving square is drawn at two places along its path, each on its own field's lines. Everything else is
// still and the same in both fields.
#pragma once

#include <cstdint>

#include "virtualcard/capture/FrameBuffer.h"

namespace vcap {

struct Box {
  int left, top, width, height;
};

constexpr int fieldLines = 288;  // a PAL field; a picture up to this high is one field

inline bool isInterlaced(int height) { return height > fieldLines; }

Box captionBox(int width, int height);
// Where the square is in frame phase; field 1 is the second field's moment, half a frame later.
Box movingSquare(int width, int height, uint32_t phase, int field = 0);

void fillRect(const FrameBuffer& frame, Box box, Rgb colour);
void fillFrame(const FrameBuffer& frame, Rgb colour);

void paintTestCard(const FrameBuffer& frame, Rgb background, uint32_t phase);
// The external input: eight colour bars at 75 % (white, yellow, cyan, green, magenta, red, blue, black).
void paintColourBars(const FrameBuffer& frame, uint32_t phase);
// Mixes grey noise into the picture: signal 100 leaves it clean, 0 leaves snow alone.
void mixSnow(const FrameBuffer& frame, int signal, uint32_t seed);

}  // namespace vcap

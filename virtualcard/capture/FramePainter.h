// The patterns of the virtual card's pictures, drawn into a frame; the captions are written over them
// with GDI (FrameCanvas). A test card, top to bottom: the station's colour; a black caption box across the
// middle three quarters from 1/8 to 3/8 of the height; the station's colour again; eight grey steps from
// black to white from 1/2 to 5/8; a white square moving left to right from 3/4 to 7/8, once every 50
// frames; the station's colour below. Above 3/4 of the height the left and right eighths are always the
// station's colour, and so is the band from 3/8 to 1/2 across the whole width.
#pragma once

#include <cstdint>

#include "virtualcard/capture/FrameBuffer.h"

namespace vcap {

struct Box {
  int left, top, width, height;
};

Box captionBox(int width, int height);
Box movingSquare(int width, int height, uint32_t phase);

void fillRect(const FrameBuffer& frame, Box box, Rgb colour);
void fillFrame(const FrameBuffer& frame, Rgb colour);

void paintTestCard(const FrameBuffer& frame, Rgb background, uint32_t phase);
// The external input: eight colour bars at 75 % (white, yellow, cyan, green, magenta, red, blue, black).
void paintColourBars(const FrameBuffer& frame, uint32_t phase);
// Mixes grey noise into the picture: signal 100 leaves it clean, 0 leaves snow alone.
void mixSnow(const FrameBuffer& frame, int signal, uint32_t seed);

}  // namespace vcap

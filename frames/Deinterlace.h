// One deinterlaced picture of a frame, in the frame's own pixel format, made a line at a time so that the
// drawing can convert each line while it is still in the cache. Lines the mode keeps come straight from
// the frame; only the lines it makes are written, into the caller's line.
//
// Weave keeps every line. Bob keeps one field and makes the other field's lines from the lines above and
// below. Blend makes every line half from itself and half from the other field's two neighbours. Motion
// adaptive keeps the first field and makes the second field's lines by the rule of frames/MotionRule.h from
// this frame and the one before; without the one before it makes them as Bob does. Lines beyond the
// picture's edge are taken mirrored, so a made line at the edge still reads only the other field.
#pragma once

#include <cstdint>

#include "frames/DeinterlaceMode.h"
#include "frames/Image.h"
#include "frames/RowKernels.h"

namespace frames {

struct DeinterlaceJob {
  DeinterlaceMode mode = DeinterlaceMode::weave;  // Off is taken as Weave
  ImageView current;
  const ImageView* previous = nullptr;  // the frame before, of the same size, or none
  int32_t keptParity = 0;               // Bob: the shown field's line parity; motion adaptive: the first field's
};

class DeinterlacedRows {
 public:
  DeinterlacedRows(const DeinterlaceJob& job, const RowKernels& kernels);
  // Line y of the picture: the frame's own line, or `made` (current.rowBytes bytes) with the line made in it.
  const uint8_t* row(int32_t y, uint8_t* made) const;

 private:
  bool kept(int32_t y) const;
  const uint8_t* motionRow(int32_t y, uint8_t* made) const;

  DeinterlaceJob job_;
  const RowKernels& kernels_;
};

// The whole picture into out, which is at least current's size; a smaller out is left as it was.
void deinterlace(const DeinterlaceJob& job, const RowKernels& kernels, const MutableImage& out);

// Line y of a picture of `rows` lines, with lines beyond the edges mirrored back into it; keeps the parity.
int32_t mirroredLine(int32_t y, int32_t rows);

}  // namespace frames

// The work of the deinterlacers on one line, byte by byte. A vertical filter needs nothing of a pixel's
// layout as long as each byte of a row is one colour component and the bytes above and below it are the
// same component: true of RGB24, RGB32, YUY2 and UYVY alike, so one kernel serves every packed format
// and works on the driver's own bytes before any conversion. Each kernel has a plain version and an SSE2
// one that gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frames {

// The lines the motion-adaptive kernel reads to make missing line y of the current frame. The frame keeps
// its first field (lines y - 1 and y + 1); line y's own field is the second one, captured a field period
// later. The previous frame's second field came a field period before the kept one, so the current and the
// previous frame's line y sit one field period either side of the kept field.
struct MotionLines {
  const uint8_t* above;          // current frame, line y - 1 (kept field)
  const uint8_t* below;          // current frame, line y + 1 (kept field)
  const uint8_t* later;          // current frame, line y (second field, one period after the kept one)
  const uint8_t* earlier;        // previous frame, line y (one period before the kept one)
  const uint8_t* earlierAbove;   // previous frame, line y - 1 (the kept field one frame before)
  const uint8_t* earlierBelow;   // previous frame, line y + 1
  const uint8_t* laterTwoAbove;  // current frame, line y - 2
  const uint8_t* earlierTwoAbove;
  const uint8_t* laterTwoBelow;  // current frame, line y + 2
  const uint8_t* earlierTwoBelow;
};

struct RowKernels {
  // out = (a + b + 1) / 2: a line made from the lines above and below it.
  void (*interpolate)(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t bytes);
  // The same, and b copied to copyOfB as well, in one pass: a whole picture of Bob reads each kept line
  // once for its copy and the made line above it.
  void (*interpolateAndCopy)(const uint8_t* a, const uint8_t* b, uint8_t* out, uint8_t* copyOfB, size_t bytes);
  // out = (above + 2 line + below + 2) / 4: the line half from its own field, half from the other.
  void (*blend)(const uint8_t* above, const uint8_t* line, const uint8_t* below, uint8_t* out, size_t bytes);
  // The missing line: the field's own line where the picture is still, the kept field's interpolation where
  // it moves, and in between no further from the temporal value than the motion measured there.
  void (*motion)(const MotionLines& lines, uint8_t* out, size_t bytes);
};

const RowKernels& plainRowKernels();
// The SSE2 kernels; the plain ones in a build without SSE2.
const RowKernels& sse2RowKernels();
bool haveSse2();

}  // namespace frames

// The drawing's format: 32-bit BGRx rows, top line first, the fourth byte 0xFF, as a top-down DIB section
// holds them. Each pixel format the frame path accepts has a line converter into it, plain and SSE2,
// giving the same bytes; YUY2 and UYVY are BT.601 studio range (frames/Bt601.h), each pixel pair sharing
// its chroma.
#pragma once

#include <cstdint>

#include "frames/FrameFormat.h"
#include "frames/Image.h"

namespace frames {

constexpr uint8_t drawingFourthByte = 0xFF;
constexpr int32_t drawingBytesPerPixel = 4;

// width pixels of one line in the source's format to width BGRx pixels.
using LineConverter = void (*)(const uint8_t* source, uint8_t* bgrx, int32_t width);

struct ConvertKernels {
  LineConverter rgb24, rgb32, yuy2, uyvy;

  LineConverter forFormat(PixelFormat pixel) const;
};

const ConvertKernels& plainConvertKernels();
// The SSE2 converters; the plain ones in a build without SSE2.
const ConvertKernels& sse2ConvertKernels();

// The picture (seen top line first, in the given format, width pixels a line) into out, whose lines hold
// at least width x 4 bytes; a smaller out is left as it was.
void convertToBgrx(PixelFormat pixel, const ImageView& source, int32_t width, const MutableImage& out,
                   const ConvertKernels& kernels);

}  // namespace frames

/*
 * Converts lines to BGRx one pixel at a time in plain integer arithmetic. The YUV lines go through
 * pixelFromYuv, which scales each component with term and rounds and clamps the sums with level;
 * the RGB lines are copied with a new fourth byte. The SSE2 converters hand the ends of their
 * lines to these functions, so a change in rounding here must be made there too, or a line's last
 * pixels will differ from the rest.
 */
#include <algorithm>

#include "frames/Bt601.h"
#include "frames/PixelConversion.h"

namespace frames {

namespace {

// The high half of the 16-bit product, as SSE2's multiply-high gives it.
int32_t term(int32_t x, int16_t coefficient) { return (x * (1 << bt601::inputShift) * coefficient) >> 16; }

// Clamps after the rounding shift, because luma and chroma together can leave the byte range at
// either end.
uint8_t level(int32_t sixteenths) {
  return static_cast<uint8_t>(std::clamp((sixteenths + bt601::sumRounding) >> bt601::sumShift, 0, 255));
}

void pixelFromYuv(int32_t y, int32_t u, int32_t v, uint8_t* bgrx) {
  // Luma at blackY gives 0, and anything darker goes negative until level clamps it. With both
  // chroma bytes at zeroChroma, blue, green and red all equal this luma, which is grey.
  const int32_t luma = term(y - bt601::blackY, bt601::yScale);
  const int32_t cb = u - bt601::zeroChroma, cr = v - bt601::zeroChroma;
  bgrx[0] = level(luma + term(cb, bt601::uToB));
  bgrx[1] = level(luma - term(cb, bt601::uToG) - term(cr, bt601::vToG));
  bgrx[2] = level(luma + term(cr, bt601::vToR));
  bgrx[3] = drawingFourthByte;
}

// Byte offsets of Y0, U, Y1 and V in a pixel pair.
struct YuvOrder {
  int y0, u, y1, v;
};
constexpr YuvOrder yuy2Order = {0, 1, 2, 3};
constexpr YuvOrder uyvyOrder = {1, 0, 3, 2};

// The order is a template argument, so the byte offsets are constants in each of the two
// instances.
template <const YuvOrder& order>
void yuvLine(const uint8_t* source, uint8_t* bgrx, int32_t width) {
  int32_t x = 0;
  // Only whole pairs are taken: a width of 5 converts pixels 0 to 3 here and leaves x at 4 for the
  // single one below.
  for (; x + 1 < width; x += 2, source += 4, bgrx += 8) {
    pixelFromYuv(source[order.y0], source[order.u], source[order.v], bgrx);
    pixelFromYuv(source[order.y1], source[order.u], source[order.v], bgrx + 4);
  }
  // A last pixel without its pair's second half has no chroma of its own: shown grey.
  if (x < width) pixelFromYuv(source[order.y0], bt601::zeroChroma, bt601::zeroChroma, bgrx);
}

void rgb24Line(const uint8_t* source, uint8_t* bgrx, int32_t width) {
  for (int32_t x = 0; x < width; ++x, source += 3, bgrx += 4) {
    bgrx[0] = source[0];
    bgrx[1] = source[1];
    bgrx[2] = source[2];
    bgrx[3] = drawingFourthByte;
  }
}

void rgb32Line(const uint8_t* source, uint8_t* bgrx, int32_t width) {
  for (int32_t x = 0; x < width; ++x, source += 4, bgrx += 4) {
    bgrx[0] = source[0];
    bgrx[1] = source[1];
    bgrx[2] = source[2];
    bgrx[3] = drawingFourthByte;
  }
}

// The entries follow the member order of ConvertKernels. All four have the same type, so a swapped
// pair would still compile.
constexpr ConvertKernels plain = {rgb24Line, rgb32Line, yuvLine<yuy2Order>, yuvLine<uyvyOrder>};

}  // namespace

const ConvertKernels& plainConvertKernels() { return plain; }

LineConverter ConvertKernels::forFormat(PixelFormat pixel) const {
  switch (pixel) {
    case PixelFormat::rgb24: return rgb24;
    case PixelFormat::rgb32: return rgb32;
    case PixelFormat::yuy2: return yuy2;
    case PixelFormat::uyvy: return uyvy;
  }
  // Reached only by a value outside the four enumerators; the caller still gets a function it can
  // call.
  return rgb24;
}

void convertToBgrx(PixelFormat pixel, const ImageView& source, int32_t width, const MutableImage& out,
                   const ConvertKernels& kernels) {
  // The source rows are checked as well as the output, since a converter reads width pixels
  // without knowing where a row ends.
  if (width <= 0 || out.rowBytes < static_cast<size_t>(width) * drawingBytesPerPixel || out.rows < source.rows ||
      source.rowBytes < static_cast<size_t>(width) * bytesPerPixel(pixel)) {
    return;
  }
  const LineConverter line = kernels.forFormat(pixel);
  for (int32_t y = 0; y < source.rows; ++y) line(source.row(y), out.row(y), width);
}

}  // namespace frames

/*
 * Converts lines to BGRx in SSE2 blocks, with the same results as the plain converters. Each line
 * function takes as many whole blocks as fit and gives the remaining pixels, perhaps none, to the
 * plain converter of the same format. For YUV a load is split into luma and chroma lanes, which
 * bgrxFromYuv turns into eight pixels. In a build without SSE2 the plain table is returned
 * instead.
 */
#include "frames/Bt601.h"
#include "frames/PixelConversion.h"
#include "frames/Sse2.h"

#if ZELO_FRAMES_SSE2
#include <emmintrin.h>
#endif

namespace frames {

#if ZELO_FRAMES_SSE2

namespace {

constexpr int32_t pixelsPerLoad = 8;        // a YUV load: 16 bytes, 8 pixels
constexpr int32_t rgbPixelsPerLoad = 4;     // an RGB load gives 4 pixels
constexpr int32_t rgb24BytesPerLoad = 16;   // of which 12 are the 4 pixels

// Unaligned loads and stores, so neither the rows nor the offsets into them need 16-byte
// alignment.
inline __m128i load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// Little-endian: the top byte of each 32-bit lane is the pixel's fourth byte in memory.
inline __m128i fourthByte() { return _mm_set1_epi32(static_cast<int32_t>(0xFF000000u)); }

// (x << 7) for 16-bit lanes holding x + offset.
inline __m128i centred(__m128i values, int16_t offset) {
  // The shifted value must fit a signed 16-bit lane. With BT.601's black at 16, the largest luma
  // gives (255 - 16) x 128 = 30592, so one more bit of shift would overflow.
  return _mm_slli_epi16(_mm_sub_epi16(values, _mm_set1_epi16(offset)), bt601::inputShift);
}
inline __m128i term(__m128i x, int16_t coefficient) { return _mm_mulhi_epi16(x, _mm_set1_epi16(coefficient)); }
// Doesn't clamp, unlike the plain level: the saturating packs in bgrxFromYuv do that.
inline __m128i level(__m128i sixteenths) {
  return _mm_srai_epi16(_mm_add_epi16(sixteenths, _mm_set1_epi16(bt601::sumRounding)), bt601::sumShift);
}

// Eight pixels from 16-bit lanes of Y, and of U and V alternating (one pair per pixel pair).
void bgrxFromYuv(__m128i y, __m128i uv, uint8_t* bgrx) {
  // Lanes U0 V0 U1 V1 become U0 U0 U1 U1 here and V0 V0 V1 V1 below, so both pixels of a pair get
  // the same chroma.
  const __m128i u = _mm_shufflehi_epi16(_mm_shufflelo_epi16(uv, _MM_SHUFFLE(2, 2, 0, 0)), _MM_SHUFFLE(2, 2, 0, 0));
  const __m128i v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(uv, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
  const __m128i luma = term(centred(y, bt601::blackY), bt601::yScale);
  const __m128i cb = centred(u, bt601::zeroChroma), cr = centred(v, bt601::zeroChroma);
  const __m128i b = level(_mm_add_epi16(luma, term(cb, bt601::uToB)));
  const __m128i g = level(_mm_sub_epi16(_mm_sub_epi16(luma, term(cb, bt601::uToG)), term(cr, bt601::vToG)));
  const __m128i r = level(_mm_add_epi16(luma, term(cr, bt601::vToR)));
  // packus clamps each lane to 0..255, then the unpack interleaves to b0 g0 b1 g1 and so on.
  // Joined with the r, x pairs as 16-bit units, this gives whole BGRx pixels, four to a store.
  const __m128i bg = _mm_unpacklo_epi8(_mm_packus_epi16(b, b), _mm_packus_epi16(g, g));
  const __m128i rx = _mm_unpacklo_epi8(_mm_packus_epi16(r, r), _mm_set1_epi8(static_cast<char>(drawingFourthByte)));
  store(bgrx, _mm_unpacklo_epi16(bg, rx));
  store(bgrx + 16, _mm_unpackhi_epi16(bg, rx));
}

// In a 16-bit lane the first byte in memory is the low one: luma for YUY2, chroma for UYVY.
template <bool lumaFirst>
void yuvLine(const uint8_t* source, uint8_t* bgrx, int32_t width) {
  const __m128i low = _mm_set1_epi16(0x00FF);
  int32_t x = 0;
  for (; x + pixelsPerLoad <= width; x += pixelsPerLoad) {
    const __m128i pixels = load(source + 2 * x);
    const __m128i lowBytes = _mm_and_si128(pixels, low), highBytes = _mm_srli_epi16(pixels, 8);
    if (lumaFirst) {
      bgrxFromYuv(lowBytes, highBytes, bgrx + 4 * x);
    } else {
      bgrxFromYuv(highBytes, lowBytes, bgrx + 4 * x);
    }
  }
  // x is a multiple of 8 here, so the rest starts on a pair boundary. A width of 11 leaves 3
  // pixels: one pair and a single one.
  const LineConverter rest = lumaFirst ? plainConvertKernels().yuy2 : plainConvertKernels().uyvy;
  rest(source + 2 * x, bgrx + 4 * x, width - x);
}

// Four BGR pixels at the start of a 16-byte load, each widened to 4 bytes.
void rgb24Line(const uint8_t* source, uint8_t* bgrx, int32_t width) {
  int32_t x = 0;
  // The test counts all 16 bytes of the load, though only 12 are used, so that no read passes the
  // end of the row. A width of 6 is 18 bytes: one block fits, and the next would need 28.
  for (; 3 * x + rgb24BytesPerLoad <= 3 * width; x += rgbPixelsPerLoad) {
    const __m128i v = load(source + 3 * x);
    // Shifts of 3, 6 and 9 bytes bring pixels 1, 2 and 3 to the front, and the unpacks line up one
    // per 32-bit lane. Each lane's top byte still holds the blue of the next pixel until the OR
    // sets it to 0xFF.
    const __m128i first = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
    const __m128i second = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
    store(bgrx + 4 * x, _mm_or_si128(_mm_unpacklo_epi64(first, second), fourthByte()));
  }
  plainConvertKernels().rgb24(source + 3 * x, bgrx + 4 * x, width - x);
}

void rgb32Line(const uint8_t* source, uint8_t* bgrx, int32_t width) {
  int32_t x = 0;
  for (; x + rgbPixelsPerLoad <= width; x += rgbPixelsPerLoad) {
    store(bgrx + 4 * x, _mm_or_si128(load(source + 4 * x), fourthByte()));
  }
  plainConvertKernels().rgb32(source + 4 * x, bgrx + 4 * x, width - x);
}

// In the member order of ConvertKernels; yuvLine<true> is YUY2.
constexpr ConvertKernels sse2 = {rgb24Line, rgb32Line, yuvLine<true>, yuvLine<false>};

}  // namespace

const ConvertKernels& sse2ConvertKernels() { return sse2; }

#else

const ConvertKernels& sse2ConvertKernels() { return plainConvertKernels(); }

#endif

}  // namespace frames

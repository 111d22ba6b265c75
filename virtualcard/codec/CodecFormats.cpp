/*
 * Checks bitmap headers for layouts the codec can code and maps them to the coded format and back.
 * shapeOfRaw is the one gate: it turns a header into the row length, row count and pixel step the
 * coder works on, and rawFormatOf sends the layout it rebuilds through the same gate. The
 * functions share no state.
 */
#include "virtualcard/codec/CodecFormats.h"

#include <cstring>

namespace zvc {

namespace {

constexpr DWORD fourccYuy2 = mmioFOURCC('Y', 'U', 'Y', '2');
constexpr DWORD fourccUyvy = mmioFOURCC('U', 'Y', 'V', 'Y');
constexpr uint32_t pairStep = 4;  // a 4:2:2 pair: luma, colour, luma, colour

uint32_t rowsOf(const BITMAPINFOHEADER& h) {
  return h.biHeight < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(h.biHeight)) : static_cast<uint32_t>(h.biHeight);
}

}  // namespace

bool shapeOfRaw(const BITMAPINFOHEADER& raw, FrameShape& shape) {
  if (raw.biSize < sizeof(BITMAPINFOHEADER) || raw.biPlanes != 1 || raw.biWidth <= 0 || raw.biHeight == 0) return false;
  uint32_t width = static_cast<uint32_t>(raw.biWidth);
  if (raw.biCompression == BI_RGB && (raw.biBitCount == 24 || raw.biBitCount == 32)) {
    // DIB rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 120 bits, and 151 /
    // 32 gives 4 words, so 16 bytes.
    shape = {(width * raw.biBitCount + 31) / 32 * 4, rowsOf(raw), raw.biBitCount / 8u};
  } else if ((raw.biCompression == fourccYuy2 || raw.biCompression == fourccUyvy) && raw.biBitCount == 16 &&
             width % 2 == 0) {
    shape = {width * 2, rowsOf(raw), pairStep};
  } else {
    return false;
  }
  // The 32-bit products above can wrap for a huge width and leave a shape that looks valid, so the
  // width itself is bounded too.
  return raw.biWidth <= 65536 && isValidShape(shape);
}

CodedFormat codedFormatFor(const BITMAPINFOHEADER& raw) {
  FrameShape shape{};
  shapeOfRaw(raw, shape);
  CodedFormat coded{};
  coded.header = raw;
  // biSize counts the trailing DWORD as well; rawFormatOf relies on that to know the original
  // compression is there.
  coded.header.biSize = sizeof coded;
  coded.header.biCompression = codecFourcc;
  coded.header.biSizeImage = static_cast<DWORD>(maxCodedBytes(shape));
  coded.header.biClrUsed = coded.header.biClrImportant = 0;
  coded.originalCompression = raw.biCompression;
  return coded;
}

bool rawFormatOf(const BITMAPINFOHEADER& coded, BITMAPINFOHEADER& raw) {
  if (coded.biCompression != codecFourcc || coded.biSize < sizeof(CodedFormat)) return false;
  DWORD original;
  std::memcpy(&original, reinterpret_cast<const unsigned char*>(&coded) + sizeof(BITMAPINFOHEADER), sizeof original);
  raw = coded;
  raw.biSize = sizeof raw;
  raw.biCompression = original;
  FrameShape shape;
  if (!shapeOfRaw(raw, shape)) return false;
  raw.biSizeImage = shape.rowBytes * shape.rows;
  return true;
}

bool sameLayout(const BITMAPINFOHEADER& a, const BITMAPINFOHEADER& b) {
  // Heights are compared with their sign, so a top-down frame does not match a bottom-up one of
  // the same size.
  return a.biWidth == b.biWidth && a.biHeight == b.biHeight && a.biPlanes == b.biPlanes &&
         a.biBitCount == b.biBitCount && a.biCompression == b.biCompression;
}

}  // namespace zvc

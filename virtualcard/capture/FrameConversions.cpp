/*
 * Turns a bottom-up blue, green, red frame into the other pixel layouts. Each converter sizes out
 * itself and replaces what it held. The two RGB forms keep the stored bottom-up rows, while the
 * luma and colour-difference forms go through frame.row and so come out top-down, without row
 * padding.
 */
#include "virtualcard/capture/FrameConversions.h"

namespace vcap {

namespace {

constexpr int rgb32Bytes = 4;

// ITU-R BT.601 studio range, as the decoder puts it out.
uint8_t lumaOf(const uint8_t* bgr) { return static_cast<uint8_t>(16 + ((66 * bgr[2] + 129 * bgr[1] + 25 * bgr[0] + 128) >> 8)); }
// The weights add up to 0, so any grey gives 128; pure blue gives 128 + (28688 >> 8) = 240.
uint8_t blueDifference(const uint8_t* bgr) {
  return static_cast<uint8_t>(128 + ((-38 * bgr[2] - 74 * bgr[1] + 112 * bgr[0] + 128) >> 8));
}
uint8_t redDifference(const uint8_t* bgr) {
  return static_cast<uint8_t>(128 + ((112 * bgr[2] - 94 * bgr[1] - 18 * bgr[0] + 128) >> 8));
}

// The byte positions of a packed 4:2:2 pair: two lumas and the two colour differences.
struct PackedOrder {
  int luma0, blue, luma1, red;
};
// Each number is a byte offset in the four bytes of a pair, so one loop serves both layouts.
constexpr PackedOrder yuy2Order{0, 1, 2, 3};
constexpr PackedOrder uyvyOrder{1, 0, 3, 2};

void packed422(const FrameBuffer& frame, PackedOrder order, std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(frame.width) * frame.height * 2);
  uint8_t* o = out.data();
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* p = frame.row(y);
    // Two pixels of three bytes become four bytes. Each has its own luma, but both share the
    // colour of the left one.
    for (int x = 0; x + 1 < frame.width; x += 2, p += 6, o += 4) {
      o[order.luma0] = lumaOf(p);
      o[order.blue] = blueDifference(p);
      o[order.luma1] = lumaOf(p + 3);
      o[order.red] = redDifference(p);
    }
  }
}

}  // namespace

void toRgb24(const FrameBuffer& frame, std::vector<uint8_t>& out) {
  // Copies the rows with their padding, as a 24-bit DIB needs them.
  out.assign(frame.bits, frame.bits + frame.bytes());
}

void toRgb32(const FrameBuffer& frame, std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(frame.width) * frame.height * rgb32Bytes);
  uint8_t* o = out.data();
  // Bottom-up like the 24-bit DIB, so the rows go across in stored order.
  for (int stored = 0; stored < frame.height; ++stored) {
    const uint8_t* p = frame.bits + static_cast<long>(stored) * frame.stride();
    for (int x = 0; x < frame.width; ++x, p += 3, o += rgb32Bytes) {
      o[0] = p[0];
      o[1] = p[1];
      o[2] = p[2];
      o[3] = 0;
    }
  }
}

void toYuy2(const FrameBuffer& frame, std::vector<uint8_t>& out) { packed422(frame, yuy2Order, out); }

void toUyvy(const FrameBuffer& frame, std::vector<uint8_t>& out) { packed422(frame, uyvyOrder, out); }

void toI420(const FrameBuffer& frame, std::vector<uint8_t>& out) {
  size_t lumaBytes = static_cast<size_t>(frame.width) * frame.height;
  // Each colour plane has half the width and half the height: 320 x 240 gives 76800 luma bytes and
  // twice 19200, 115200 in all.
  size_t chromaBytes = static_cast<size_t>(frame.width / 2) * (frame.height / 2);
  out.resize(lumaBytes + 2 * chromaBytes);
  uint8_t* luma = out.data();
  uint8_t* u = luma + lumaBytes;
  uint8_t* v = u + chromaBytes;
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* p = frame.row(y);
    for (int x = 0; x < frame.width; ++x, p += 3) *luma++ = lumaOf(p);
  }
  // The colour of each 2 x 2 block is that of its top left pixel, not an average; y moves two rows
  // at a time.
  for (int y = 0; y + 1 < frame.height; y += 2) {
    const uint8_t* p = frame.row(y);
    for (int x = 0; x + 1 < frame.width; x += 2, p += 6) {
      *u++ = blueDifference(p);
      *v++ = redDifference(p);
    }
  }
}

// Gives the same bytes as the luma plane of toI420, with no colour planes after it.
void toY800(const FrameBuffer& frame, std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(frame.width) * frame.height);
  uint8_t* o = out.data();
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* p = frame.row(y);
    for (int x = 0; x < frame.width; ++x, p += 3) *o++ = lumaOf(p);
  }
}

}  // namespace vcap

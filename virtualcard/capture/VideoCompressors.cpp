#include "virtualcard/capture/VideoCompressors.h"

namespace vcap {

namespace {

constexpr uint32_t fourcc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// ITU-R BT.601 studio range, as the decoder puts it out.
uint8_t lumaOf(const uint8_t* bgr) { return static_cast<uint8_t>(16 + ((66 * bgr[2] + 129 * bgr[1] + 25 * bgr[0] + 128) >> 8)); }
uint8_t blueDifference(const uint8_t* bgr) {
  return static_cast<uint8_t>(128 + ((-38 * bgr[2] - 74 * bgr[1] + 112 * bgr[0] + 128) >> 8));
}
uint8_t redDifference(const uint8_t* bgr) {
  return static_cast<uint8_t>(128 + ((112 * bgr[2] - 94 * bgr[1] - 18 * bgr[0] + 128) >> 8));
}

void fullFrames(const FrameBuffer& frame, std::vector<uint8_t>& out) {
  out.assign(frame.bits, frame.bits + frame.bytes());
}

// YUV frames are stored top-down, unlike the DIB.
void packedYuv422(const FrameBuffer& frame, std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(frame.width) * frame.height * 2);
  uint8_t* o = out.data();
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* p = frame.row(y);
    for (int x = 0; x + 1 < frame.width; x += 2, p += 6) {
      *o++ = lumaOf(p);
      *o++ = blueDifference(p);
      *o++ = lumaOf(p + 3);
      *o++ = redDifference(p);
    }
  }
}

void planarYuv420(const FrameBuffer& frame, std::vector<uint8_t>& out) {
  size_t lumaBytes = static_cast<size_t>(frame.width) * frame.height;
  size_t chromaBytes = static_cast<size_t>(frame.width / 2) * (frame.height / 2);
  out.resize(lumaBytes + 2 * chromaBytes);
  uint8_t* luma = out.data();
  uint8_t* u = luma + lumaBytes;
  uint8_t* v = u + chromaBytes;
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* p = frame.row(y);
    for (int x = 0; x < frame.width; ++x, p += 3) *luma++ = lumaOf(p);
  }
  for (int y = 0; y + 1 < frame.height; y += 2) {
    const uint8_t* p = frame.row(y);
    for (int x = 0; x + 1 < frame.width; x += 2, p += 6) {
      *u++ = blueDifference(p);
      *v++ = redDifference(p);
    }
  }
}

void greyscale(const FrameBuffer& frame, std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(frame.width) * frame.height);
  uint8_t* o = out.data();
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* p = frame.row(y);
    for (int x = 0; x < frame.width; ++x, p += 3) *o++ = lumaOf(p);
  }
}

const VideoCompressor compressors[] = {
    {"Full Frames (Uncompressed)", 0, 24, fullFrames},
    {"YUY2 Packed YUV 4:2:2", fourcc('Y', 'U', 'Y', '2'), 16, packedYuv422},
    {"I420 Planar YUV 4:2:0", fourcc('I', '4', '2', '0'), 12, planarYuv420},
    {"Y800 Greyscale", fourcc('Y', '8', '0', '0'), 8, greyscale},
};
constexpr size_t compressorCount = sizeof compressors / sizeof compressors[0];

}  // namespace

const VideoCompressor& videoCompressor(size_t index) { return compressors[index < compressorCount ? index : 0]; }

size_t videoCompressorCount() { return compressorCount; }

uint32_t compressedFrameBytes(const VideoCompressor& compressor, int width, int height) {
  if (compressor.fourcc == 0) return static_cast<uint32_t>(((width * 3 + 3) & ~3) * height);
  return static_cast<uint32_t>(static_cast<uint64_t>(width) * height * compressor.bitsPerPixel / 8);
}

}  // namespace vcap

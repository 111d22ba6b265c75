#include "virtualcard/capture/VideoCompressors.h"

namespace vcap {

namespace {

constexpr size_t fullFrames = 0;

const VideoCompressor compressors[] = {
    {"Full Frames (Uncompressed)", 0, 24, toRgb24},
    {"YUY2 Packed YUV 4:2:2", fourcc('Y', 'U', 'Y', '2'), 16, toYuy2},
    {"I420 Planar YUV 4:2:0", fourcc('I', '4', '2', '0'), 12, toI420},
    {"Y800 Greyscale", fourcc('Y', '8', '0', '0'), 8, toY800},
};
constexpr size_t compressorCount = sizeof compressors / sizeof compressors[0];

}  // namespace

const VideoCompressor& videoCompressor(size_t index) { return compressors[index < compressorCount ? index : 0]; }

size_t videoCompressorCount() { return compressorCount; }

VideoCompressor recordingCompressor(size_t index, PixelFormat format) {
  if (index != fullFrames && index < compressorCount) return compressors[index];
  const PixelLayout& layout = pixelLayout(format);
  return {compressors[fullFrames].name, layout.compression, layout.bitsPerPixel, layout.convert};
}

uint32_t compressedFrameBytes(const VideoCompressor& compressor, int width, int height) {
  uint64_t rowBits = static_cast<uint64_t>(width) * compressor.bitsPerPixel;
  if (compressor.fourcc == 0) return static_cast<uint32_t>((rowBits + 31) / 32 * 4 * height);
  return static_cast<uint32_t>(rowBits * height / 8);
}

}  // namespace vcap

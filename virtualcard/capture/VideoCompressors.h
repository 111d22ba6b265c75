// The compressors the driver offers in its compression dialog: full frames (the 24-bit DIB as it is), and
// its own conversions to the YUV layouts that capture cards deliver, which AVI players read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "virtualcard/capture/FrameBuffer.h"

namespace vcap {

struct VideoCompressor {
  const char* name;       // as the compression dialog lists it
  uint32_t fourcc;        // the stream's handler and biCompression; 0 for full frames (BI_RGB)
  uint16_t bitsPerPixel;  // biBitCount
  // Fills out with the frame in the compressor's layout.
  void (*compress)(const FrameBuffer& frame, std::vector<uint8_t>& out);
};

const VideoCompressor& videoCompressor(size_t index);  // index 0 and unknown indexes: full frames
size_t videoCompressorCount();

// The size of one frame of the given width and height in the compressor's layout.
uint32_t compressedFrameBytes(const VideoCompressor& compressor, int width, int height);

}  // namespace vcap

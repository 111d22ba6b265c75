// The compressors the driver offers in its compression dialog: full frames (the capture format's frames as
// they are), and its own conversions to the YUV layouts that capture cards deliver, which AVI players read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "virtualcard/capture/FrameBuffer.h"
#include "virtualcard/capture/FrameConversions.h"
#include "virtualcard/capture/PixelFormats.h"

namespace vcap {

struct VideoCompressor {
  const char* name;       // as the compression dialog lists it
  uint32_t fourcc;        // the stream's handler and biCompression; 0 for DIBs (BI_RGB)
  uint16_t bitsPerPixel;  // biBitCount
  FrameConversion compress;  // fills out with the frame in the compressor's layout
};

const VideoCompressor& videoCompressor(size_t index);  // index 0 and unknown indexes: full frames
size_t videoCompressorCount();
// What a recording writes with the compressor of that index at the capture format: full frames are the
// format's own frames, the others their layouts whatever the format.
VideoCompressor recordingCompressor(size_t index, PixelFormat format);

// The size of one frame of the given width and height in the compressor's layout.
uint32_t compressedFrameBytes(const VideoCompressor& compressor, int width, int height);

}  // namespace vcap

// The platform's Video for Windows compressors for Zelo's recorder: the system's dialog to choose one
// (ICCompressorChoose), and the compression of a recording's frames in sequence. The sequence is kept here
// as ICSeqCompressFrame keeps it (a key frame at the start and at the chosen rate, the frame before for a
// codec that needs it), on ICCompress itself: Wine's ICSeqCompressFrame reports no frame as a key frame,
// and the file's indexes need to know them. The choice is three numbers the settings keep.
#pragma once

#include <windows.h>
#include <vfw.h>

#include <cstdint>
#include <vector>

#include "recorder/StreamFormats.h"

namespace recorder {

struct CompressorChoice {
  uint32_t handler = 0;       // the codec's FOURCC; 0: none, the frames as the driver gives them
  int32_t quality = -1;       // 0 to 10000; -1: the codec's default
  int32_t keyFrameRate = 0;   // a key frame every so many frames; 0: the codec's choice
};

// The picture a capture driver gives, as the compressors want it described.
BITMAPINFOHEADER bitmapHeaderOf(const VideoFormat& format);

// The system's compressor dialog for frames of this format, starting from choice; true and the new choice
// on OK. "Full Frames (Uncompressed)" comes back as handler 0.
bool chooseCompressor(HWND owner, const VideoFormat& input, CompressorChoice& choice, const char* title);

class VideoCompressor {
 public:
  VideoCompressor() = default;
  VideoCompressor(const VideoCompressor&) = delete;
  VideoCompressor& operator=(const VideoCompressor&) = delete;
  ~VideoCompressor() { end(); }

  // Opens the chosen codec for frames of format input and starts the sequence; false when the codec is
  // not installed or refuses the format.
  bool start(const CompressorChoice& choice, const VideoFormat& input);
  // The stream format of the compressed frames, for the file: the codec's output header and its own data,
  // the input's rate.
  const VideoFormat& output() const { return output_; }
  // Compresses the next frame of the sequence. The data is valid until the next call.
  bool compress(const void* frame, const uint8_t*& data, uint32_t& size, bool& keyFrame);
  void end();
  bool started() const { return codec_ != nullptr; }

 private:
  bool refuse();  // closes a codec that did not begin

  HIC codec_ = nullptr;
  std::vector<uint8_t> input_;     // BITMAPINFO of the input
  std::vector<uint8_t> format_;    // BITMAPINFO of the output, as the codec gave it
  std::vector<uint8_t> frameOut_;  // the last compressed frame
  std::vector<uint8_t> previous_;  // the frame before, for a codec that compresses against it
  bool temporal_ = false;
  LONG frameNumber_ = 0;
  LONG keyFrameRate_ = 0;
  DWORD quality_ = 0;
  VideoFormat output_;
};

}  // namespace recorder

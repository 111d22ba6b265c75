// One AVI file written through the platform's AVIFile: a video stream at the capture format and the chosen
// compressor, and, when asked, a PCM stream in exactly the WAVEFORMATEX the program gave. The caller holds
// AVIFileInit for the writer's lifetime.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>
#include <vfw.h>

#include "virtualcard/capture/FrameSizes.h"
#include "virtualcard/capture/VideoCompressors.h"

namespace vcap {

struct VideoStreamFormat {
  FrameSize size;
  const VideoCompressor* compressor;
  DWORD microSecondsPerFrame;
};

class AviWriter {
 public:
  AviWriter() = default;
  ~AviWriter() { close(); }
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  // audio is null for a file without sound. Returns the AVIFile error, or 0.
  HRESULT open(const std::string& path, const VideoStreamFormat& video, const WAVEFORMATEX* audio);
  bool writeVideo(LONG frame, const std::vector<uint8_t>& data);
  bool writeAudio(const std::vector<uint8_t>& data, LONG samples);
  // Ends the file (AVIFile writes its index and headers on release) and corrects the header fields the
  // platform's AVIFile may leave wrong.
  void close();

 private:
  HRESULT createVideo(const VideoStreamFormat& video);
  HRESULT createAudio(const WAVEFORMATEX& audio);

  std::string path_;
  PAVIFILE file_ = nullptr;
  PAVISTREAM video_ = nullptr;
  PAVISTREAM audio_ = nullptr;
  DWORD microSecondsPerFrame_ = 0;
  uint32_t audioSamples_ = 0;
};

}  // namespace vcap

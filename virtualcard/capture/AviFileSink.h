// A sequence into an AVI file through the platform's AVIFile (the platform's capture window's own writer):
// frames in the chosen compressor's layout, sound as PCM in exactly the WAVEFORMATEX the program gave. It
// watches that the writes reach the disk (AVIFile does not report a failed write) and that the disk keeps
// room for another second, so a full disk ends the file properly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>
#include <mmreg.h>

#include "virtualcard/capture/AviWriter.h"
#include "virtualcard/capture/SequenceSink.h"
#include "virtualcard/capture/VideoCompressors.h"

namespace vcap {

struct FileSettings {
  std::string path;
  FrameSize size;
  VideoCompressor compressor;
  DWORD microSecondsPerFrame;  // never 0
  const WAVEFORMATEX* audio;   // null for a file without sound
  uint64_t diskFree;           // at the start, at most
};

class AviFileSink : public SequenceSink {
 public:
  explicit AviFileSink(const FileSettings& settings);
  ~AviFileSink() override { close(); }

  bool open() override;
  bool beginsBeforeFirstFrame() const override { return false; }
  bool takeFrame(uint32_t index, uint32_t timeMs, const FrameBuffer& picture) override;
  bool takeSound(const std::vector<uint8_t>& bytes, uint32_t samples) override;
  bool goOn(uint32_t framesTaken) override;
  void close() override;

 private:
  bool fail(int id, const char* format);
  bool writesReachedDisk() const;
  bool diskHasRoom(uint32_t framesTaken) const;

  FileSettings settings_;
  WAVEFORMATEX audio_{};
  bool hasAudio_;
  bool initialised_ = false;
  AviWriter writer_;
  std::vector<uint8_t> videoBytes_;
  uint64_t bytesHanded_ = 0;  // what went to AVIFile so far
};

}  // namespace vcap

// A sequence without a file: each frame goes to the program's video stream callback in a VIDEOHDR, in the
// capture format, and the sound to its wave stream callback in WAVEHDR blocks, each handed over when it is
// full (the last one, part full, at the end). The buffers are the driver's: what they hold is the
// program's only while its callback runs, and the driver takes them in turn, as a card's are.
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>
#include <mmsystem.h>
#include <vfw.h>

#include "virtualcard/capture/SequenceSink.h"
#include "virtualcard/capture/VideoFormat.h"

namespace vcap {

struct StreamSettings {
  HWND window;
  CAPVIDEOCALLBACK videoCallback;  // either may be null: the frames or the sound go nowhere then
  CAPWAVECALLBACK waveCallback;
  VideoFormat format;
  uint32_t videoBuffers;  // frames in turn before a buffer comes round again; at least 1
  uint32_t soundBlockBytes;  // a whole number of sound samples; 0 without sound
  uint32_t soundBuffers;     // at least 1
};

class StreamCallbackSink : public SequenceSink {
 public:
  explicit StreamCallbackSink(const StreamSettings& settings);

  bool open() override;
  bool beginsBeforeFirstFrame() const override { return true; }
  bool takeFrame(uint32_t index, uint32_t timeMs, const FrameBuffer& picture) override;
  bool takeSound(const std::vector<uint8_t>& bytes, uint32_t samples) override;
  bool goOn(uint32_t) override { return true; }
  void close() override;

 private:
  struct SoundBlock {
    WAVEHDR header{};
    std::vector<uint8_t> bytes;
  };
  void handOverSound();

  StreamSettings settings_;
  std::vector<std::vector<uint8_t>> frames_;
  std::vector<SoundBlock> sound_;
  uint32_t nextFrameBuffer_ = 0;
  uint32_t nextSoundBuffer_ = 0;
  uint32_t soundFilled_ = 0;  // bytes in the block being filled
};

}  // namespace vcap

// Sound and picture in step: with AV sync on, the sound is the clock. A frame's capture time is read on
// that clock (the sound blocks written so far, and the time since the last of them came), which says
// which frame of the file it is; a frame the driver did not deliver is filled by repeating the one
// before, a frame that came twice (too early for its place) is left out.
#pragma once

#include <cstdint>

namespace recorder {

// The frame rate as rate / scale frames per second.
struct FrameRate {
  uint32_t rate = 25;
  uint32_t scale = 1;
};

struct Placement {
  uint32_t repeats = 0;   // empty chunks before the frame, for frames the driver did not deliver
  bool leaveOut = false;  // the frame is early by a frame or more: it came twice
};

// A frame belongs where the clock says; within three quarters of a frame of the next free place it takes
// that place, so that the clock's jitter moves no frame back and forth. Beyond, it is placed to the
// nearest frame: later places are filled by repeats, an earlier one means the frame is left out.
constexpr int64_t placementTolerance = 750;  // thousandths of a frame
Placement placeFrame(int64_t clockMicroseconds, uint64_t nextFrame, FrameRate rate);

// Thousandths of frames at a time on the clock.
int64_t framePosition(int64_t clockMicroseconds, FrameRate rate);

// The sound's clock: blocks written, and when the last of them came by the capture's own clock.
class SoundClock {
 public:
  // Before any sound, the clock is the capture's time since the recording's start.
  SoundClock(uint64_t startMicroseconds, uint32_t blocksPerSecond)
      : anchorTime_(startMicroseconds), blocksPerSecond_(blocksPerSecond) {}

  // Sound blocks that came at capture time `time` (the time their last block was captured).
  void sound(uint64_t blocks, uint64_t time) {
    blocks_ += blocks;
    anchorTime_ = time;
  }
  // The sound's time, in microseconds since its first block, at the capture time `time`.
  int64_t at(uint64_t time) const;
  uint64_t blocks() const { return blocks_; }

 private:
  uint64_t blocks_ = 0;
  uint64_t anchorTime_;
  uint32_t blocksPerSecond_;
};

}  // namespace recorder

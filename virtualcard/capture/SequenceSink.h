// Where a capture sequence's frames and sound go: a file (WM_CAP_SEQUENCE) or the program's stream
// callbacks (WM_CAP_SEQUENCE_NOFILE). Every call comes from the thread that runs the sequence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "virtualcard/capture/FrameBuffer.h"

namespace vcap {

struct RecordingError {
  int id = 0;  // an IDS_CAP_ error, 0 for none
  std::string text;
};

class SequenceSink {
 public:
  virtual ~SequenceSink() = default;
  // Before anything else; false, with error(), when the sequence cannot start.
  virtual bool open() = 0;
  // A sink that cannot fail its first frame says the capture has begun before it; a file says so only once
  // its first frame has reached the disk.
  virtual bool beginsBeforeFirstFrame() const = 0;
  // The card's picture of frame index, captured timeMs into the sequence; false, with error(), when the
  // sequence must end.
  virtual bool takeFrame(uint32_t index, uint32_t timeMs, const FrameBuffer& picture) = 0;
  virtual bool takeSound(const std::vector<uint8_t>& bytes, uint32_t samples) = 0;
  // After each frame and its sound: false, with error(), when the sequence must end.
  virtual bool goOn(uint32_t framesTaken) = 0;
  // The end: what it still holds goes out (the last sound, a file's index).
  virtual void close() = 0;
  const RecordingError& error() const { return error_; }

 protected:
  RecordingError error_;
};

}  // namespace vcap

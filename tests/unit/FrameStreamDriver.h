// A stand-in for the driver's callback in the frame stream's tests: frame n has every byte n, is captured
// at 40 n ms and carries the flags 1000 + n, so a frame changed while it is held shows.
#pragma once

#include <cstdint>
#include <vector>

#include "frames/FrameStream.h"

namespace frametest {

inline frames::FrameLayout layoutOf(int32_t width, int32_t height) {
  return frames::readFrameFormat({width, -height, 16, frames::compression::yuy2, 0}).layout;
}

inline const frames::FrameLayout small = layoutOf(4, 2);  // 16 bytes

struct Driver {
  frames::FrameStream& stream;
  uint8_t next = 1;

  frames::PublishResult deliver(const frames::FrameLayout& layout = small) {
    const std::vector<uint8_t> bytes(layout.frameBytes, next);
    const frames::PublishResult result = stream.publish(layout, bytes.data(), bytes.size(), 40u * next, next + 1000u);
    ++next;
    return result;
  }
};

inline bool holds(const frames::FrameRef& frame, uint8_t number) {
  const frames::FrameLayout& layout = frame.info().layout;
  for (size_t i = 0; i < layout.frameBytes; ++i) {
    if (frame.bytes()[i] != number) return false;
  }
  return true;
}

}  // namespace frametest

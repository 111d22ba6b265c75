// The one stream of frames the program takes from the capture driver, run while someone needs it: the
// program's own picture, its recorder, the pause buffer. Each says when it needs the stream and when it
// no longer does; the driver's sequence runs while one does, with sound while one listens to it.
#pragma once

#include <cstdint>

#include "base/BoundedText.h"
#include "frames/FrameStream.h"
#include "frames/win32/FrameCapture.h"

namespace frames {

enum class StreamUser : uint32_t { picture = 1, recorder = 2, buffer = 4 };

class FramePath {
 public:
  FramePath(HWND captureWindow, CAPSTATUSCALLBACKA statusAfter);
  ~FramePath();
  FramePath(const FramePath&) = delete;
  FramePath& operator=(const FramePath&) = delete;

  FrameStream& stream() { return stream_; }
  // The stream runs for user from now on, at the given frame period (the period asked for last wins);
  // false, with the reason for the Info field, when the driver's format cannot be drawn or the driver
  // will not start.
  bool need(StreamUser user, uint32_t microSecondsPerFrame, Text& reason);
  void release(StreamUser user);
  bool neededBy(StreamUser user) const { return (users_ & static_cast<uint32_t>(user)) != 0; }
  bool running() const { return capture_.running(); }
  // The newest frame's capture time on the running sequence's clock, which starts at 0 with it.
  uint32_t lastCapturedMilliseconds() const { return capture_.lastCapturedMilliseconds(); }
  // The frames' layout while the stream runs.
  const FrameLayout& layout() const { return layout_; }
  // The sound goes to listener from now on, in the given format (none: no sound); a running stream starts
  // again to take it.
  void listenToSound(SoundListener* listener, const SoundRequest& format = {});
  // The driver's format or driver changed: a running stream starts again in the new one.
  bool restart(Text& reason);
  // Called on the interface thread when the driver ended the stream by itself.
  void onEndedByDriver(void (*told)()) { endedByDriver_ = told; }

 private:
  bool startCapture(Text& reason);

  FrameStream stream_;
  FrameCapture capture_;
  HWND window_;
  FrameLayout layout_;
  uint32_t users_ = 0;
  uint32_t microSecondsPerFrame_ = 40000;
  SoundListener* sound_ = nullptr;
  SoundRequest soundFormat_;
  void (*endedByDriver_)() = nullptr;
};

}  // namespace frames

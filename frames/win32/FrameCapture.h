// The capture driver's sequence without a file, feeding the frame stream: every frame the driver's video
// stream callback hands over is published (one copy) from the driver's own capture thread, and, when a
// listener asks for it, the sound its wave stream callback hands over goes to that listener on the same
// thread. Nothing of it waits for the interface thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include <windows.h>
#include <vfw.h>

#include "frames/FrameFormat.h"
#include "frames/FrameStream.h"

namespace frames {

// The capture window's format as WM_CAP_GET_VIDEOFORMAT states it; not drawable, with the reason, when
// the driver gives none.
FrameFormat driverFrameFormat(HWND captureWindow);

// Told of the sound the driver captured, on the driver's capture thread: it must copy what it keeps and
// never wait for the interface thread.
class SoundListener {
 public:
  virtual ~SoundListener() = default;
  virtual void soundArrived(const uint8_t* bytes, size_t size) = 0;
};

// The sound as PCM: the driver is asked for it in blocks of a tenth of a second, short enough for the
// recorder to place every frame against it.
struct SoundRequest {
  uint16_t channels = 2;
  uint32_t samplesPerSecond = 44100;
  uint16_t bitsPerSample = 16;
};

struct CaptureRun {
  uint32_t microSecondsPerFrame = 40000;
  SoundListener* sound = nullptr;  // none: the driver captures no sound
  SoundRequest soundFormat;
};

class FrameCapture {
 public:
  // statusAfter: the status callback the capture window gets back when the run ends.
  FrameCapture(HWND captureWindow, CAPSTATUSCALLBACKA statusAfter);
  ~FrameCapture();
  FrameCapture(const FrameCapture&) = delete;
  FrameCapture& operator=(const FrameCapture&) = delete;

  // Starts the sequence with frames of layout going into stream; false when the driver refuses it.
  // endedByDriver is posted to the interface thread when the driver ends the sequence by itself.
  bool start(FrameStream& stream, const FrameLayout& layout, const CaptureRun& run, void (*endedByDriver)());
  void stop();
  bool running() const { return running_; }
  // The capture time of the newest frame, on the sequence's clock (0 at its start); any thread.
  uint32_t lastCapturedMilliseconds() const;

 private:
  HWND window_;
  CAPSTATUSCALLBACKA statusAfter_;
  bool running_ = false;
};

}  // namespace frames

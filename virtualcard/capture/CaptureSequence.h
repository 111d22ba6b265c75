// One capture sequence, into a file or to the program's stream callbacks: the card's frames at the
// sequence's clock (VIDEOHDR times, lost and skipped frames as SequenceTiming says), its sound with them, the
// program's status callback (300 at the start, 510 for every frame, 301 at the end), its error callback,
// its yield callback after every frame, and the abort keys.
//
// With fYield the sequence runs on a capture thread of its own, and every callback of the running sequence
// comes from that thread, as a real driver's do; the message that started it returns once the first frame
// is in. Without fYield it runs on the thread that sent the message (the window's), which handles its
// messages between frames and gets the callbacks, and the message returns when the sequence has ended. A
// sequence that cannot start reports its error on the sending thread, before the message returns FALSE.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <windows.h>
#include <mmreg.h>
#include <vfw.h>

#include "virtualcard/capture/SequenceSink.h"
#include "virtualcard/capture/VideoFormat.h"
#include "virtualcard/core/SequenceTiming.h"

namespace vcap {

struct SequenceSettings {
  VideoFormat format;
  bool stamp;
  vc::SequenceTiming timing;
  bool captureAudio;
  WAVEFORMATEX audio;
  uint32_t timeLimitSeconds;  // 0 for none
  UINT abortKey;              // 0 for none
  bool abortLeftMouse, abortRightMouse;
};

// What CAPSTATUS tells of a sequence, running or ended.
struct SequenceFigures {
  bool capturing = false;
  uint32_t framesTaken = 0, framesDropped = 0, soundSamples = 0, elapsedMilliseconds = 0;
};

struct ProgramCallbacks {
  HWND window;
  CAPSTATUSCALLBACKA status;
  CAPERRORCALLBACKA error;
  CAPYIELDCALLBACK yield;
};

class ToneGenerator;

class CaptureSequence {
 public:
  // endMessage is posted to the window when a sequence on its own thread has ended.
  CaptureSequence(const SequenceSettings& settings, std::unique_ptr<SequenceSink> sink, const ProgramCallbacks& callbacks,
                  UINT endMessage);
  ~CaptureSequence();
  CaptureSequence(const CaptureSequence&) = delete;
  CaptureSequence& operator=(const CaptureSequence&) = delete;

  // With fYield: starts the capture thread; true once the first frame is in, false (the thread has ended)
  // when the sequence could not start.
  bool startOnThread();
  // Without fYield: runs the whole sequence here; false when it could not start.
  bool runHere();
  // Ends the sequence at its next frame; from any thread, and from inside the sequence's own callbacks.
  void requestStop();
  // Ends it and waits until it has: the file is complete, the last callbacks are made. A sender waiting
  // for this thread's answer is answered first and the messages sent to this thread are handled meanwhile,
  // since the callbacks may be waiting for this thread. Inside runHere or on the capture thread it only
  // asks the sequence to end.
  void stop();
  // The start's error, when it could not start.
  const RecordingError& startError() const { return startError_; }

  bool capturing() const { return capturing_; }
  bool runningHere() const { return runningHere_; }
  uint32_t framesTaken() const { return taken_; }
  uint32_t framesDropped() const { return dropped_; }
  uint32_t soundSamples() const { return soundSamples_; }
  uint32_t elapsedMilliseconds() const;
  SequenceFigures figures() const;

 private:
  static DWORD WINAPI threadMain(LPVOID self);
  void run();
  bool captureFrames();
  bool waitUntil(int64_t dueMicroseconds);
  void handleMessages();
  bool takeSound(uint32_t framesEnd, uint32_t toneHz, ToneGenerator& tone);
  bool afterFrame();
  void started();
  void reportStatus(int id, const char* text) const;
  void reportFrame() const;
  bool abortAsked() const;
  int64_t elapsedMicroseconds() const;

  SequenceSettings settings_;
  std::unique_ptr<SequenceSink> sink_;
  ProgramCallbacks callbacks_;
  UINT endMessage_;
  HANDLE stopEvent_, startedEvent_;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  bool onThread_ = false;
  bool stopping_ = false;
  bool begun_ = false;
  int64_t startMicroseconds_ = 0;
  uint64_t soundWritten_ = 0;
  std::vector<uint8_t> soundBytes_;
  RecordingError startError_;
  std::atomic<bool> capturing_{false}, runningHere_{false}, startFailed_{false};
  std::atomic<uint32_t> taken_{0}, dropped_{0}, soundSamples_{0};
};

}  // namespace vcap

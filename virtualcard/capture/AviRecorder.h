// A recording in the background: a thread of its own takes a frame whenever the clock says one is due
// (frames it could not take in time count as dropped and leave their place empty), writes it with the
// sound of the same stretch of time, and watches the disk. It never waits for the capture window's thread
// and never calls the program: it only posts the window a message when frames were taken and when it has
// ended, and the window calls the program's callbacks on its own thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>
#include <mmreg.h>

#include "virtualcard/capture/FrameSizes.h"
#include "virtualcard/capture/VideoCompressors.h"

namespace vcap {

class AviWriter;
class FrameSource;
class ToneGenerator;

struct RecordingSettings {
  std::string path;
  FrameSize size;
  const VideoCompressor* compressor;
  DWORD microSecondsPerFrame;  // never 0
  bool captureAudio;
  WAVEFORMATEX audio;
  uint32_t timeLimitSeconds;  // 0 for none
  uint64_t diskFree;  // at the start, at most
};

struct RecordingError {
  int id = 0;  // an IDS_CAP_ error, 0 for none
  std::string text;
};

class AviRecorder {
 public:
  // progressMessage and endMessage are posted to window.
  AviRecorder(HWND window, const RecordingSettings& settings, UINT progressMessage, UINT endMessage);
  ~AviRecorder();
  AviRecorder(const AviRecorder&) = delete;
  AviRecorder& operator=(const AviRecorder&) = delete;

  // Starts the thread and returns once the file is open and the first frame is on the disk; false (with
  // error()) when that failed, and the thread has ended then.
  bool start();
  // Asks the thread to end the file and waits until it has: the file is complete on return.
  void stop();

  bool finished() const { return finished_; }
  uint32_t framesCaptured() const { return captured_; }
  uint32_t framesDropped() const { return dropped_; }
  uint32_t audioSamples() const { return audioSamples_; }
  uint32_t elapsedMilliseconds() const;
  RecordingError error() const { return error_; }  // read once finished
  // The window calls this when it handles the progress message, so the next frames post another one.
  void progressSeen() { progressPosted_ = false; }

 private:
  void run();
  void record(AviWriter& writer, FrameSource& frames, ToneGenerator& tone);
  bool waitUntil(int64_t dueMicroseconds);
  bool captureFrame(uint32_t index, AviWriter& writer, FrameSource& frames, ToneGenerator& tone);
  bool writesReachedDisk() const;
  bool diskHasRoom() const;
  void fail(int id, const char* format);
  void ready(bool ok);
  void postProgress();

  HWND window_;
  RecordingSettings settings_;
  UINT progressMessage_, endMessage_;
  std::thread thread_;
  HANDLE stopEvent_, readyEvent_;
  bool started_ = false;
  bool readySignalled_ = false;
  int64_t startMicroseconds_ = 0;
  uint64_t bytesHanded_ = 0;   // what went to AVIFile so far
  uint32_t audioWritten_ = 0;  // samples, for the timing of the next chunk
  std::vector<uint8_t> videoBytes_, audioBytes_;
  RecordingError error_;
  std::atomic<uint32_t> captured_{0}, dropped_{0}, audioSamples_{0};
  std::atomic<bool> finished_{false}, progressPosted_{false};
};

}  // namespace vcap

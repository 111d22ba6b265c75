// Zelo's own recorder: the capture's callbacks hand frames and sound to a bounded queue and return at
// once; a thread of its own writes them into the recording's files (AVI 2.0, see RecordingSession). The
// statistics are read whole from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/RecordingFile.h"
#include "recorder/ChunkQueue.h"
#include "recorder/RecordingSession.h"

namespace recorder {

struct RecorderOptions {
  SessionOptions session;
  size_t queueBytes = 64u << 20;
  size_t queueItems = 8192;
};

struct RecorderStatistics {
  bool running = false;
  SessionEnd end = SessionEnd::cannotCreate;
  SessionCounts counts;
  uint64_t framesDropped = 0;    // the queue had no room: the disk did not keep up
  uint64_t soundBytesLost = 0;   // the same for sound; silence took its place
  uint64_t queuePeakBytes = 0;
  uint64_t queueBytes = 0;       // the queue's bound
  uint64_t currentBytesPerSecond = 0;  // over the last second or so of the caller's clock
  uint64_t averageBytesPerSecond = 0;  // since the start
  uint64_t elapsedMilliseconds = 0;
};

class Recorder {
 public:
  // The caller's clock in milliseconds: it drives the checkpoints and the rates.
  using Clock = std::function<uint64_t()>;

  Recorder(platform::RecordingDisk& disk, Clock clock);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Makes the first file and starts the writer; false (and the reason in statistics().end) when the file
  // cannot be made or the formats make no recording. captureStart: the capture time, in microseconds, at
  // which the recording starts. Not while a callback of the last recording may still push: the queue is
  // made again.
  bool start(const std::string& path, const RecordingSetup& setup, const RecorderOptions& options,
             NextPath nextPath, uint64_t captureStart);
  // From the capture's callbacks, any thread: copied or dropped, never waiting for the disk. False when
  // dropped, or when no recording runs.
  bool pushFrame(const void* data, uint32_t size, bool keyFrame, uint64_t captureTime);
  bool pushSound(const void* data, uint32_t size, uint64_t captureTime);
  // Writes what is queued, completes the file and waits for the writer. Also after the recording ended
  // by itself (a full disk), to take its thread down.
  void stop();

  // False once the recording has ended, by stop() or by itself.
  bool running() const { return running_.load(); }
  RecorderStatistics statistics() const;
  std::vector<std::string> paths() const;

 private:
  void writerLoop();
  void publish(uint64_t now, bool final);

  platform::RecordingDisk& disk_;
  Clock clock_;
  std::unique_ptr<ChunkQueue> queue_;
  std::unique_ptr<RecordingSession> session_;
  std::thread writer_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<uint64_t> framesDropped_{0};
  std::atomic<uint64_t> soundBytesLost_{0};
  mutable std::mutex statisticsLock_;
  RecorderStatistics statistics_;
  std::vector<std::string> paths_;
  uint64_t startClock_ = 0;
  uint64_t rateClock_ = 0, rateBytes_ = 0;
};

}  // namespace recorder

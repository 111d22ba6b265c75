#include "recorder/Recorder.h"

namespace recorder {

namespace {

// The writer looks at the clock at least this often when nothing comes, so that checkpoints keep their
// interval while the capture delivers nothing.
constexpr std::chrono::milliseconds idleWait(100);
constexpr uint64_t rateInterval = 1000;  // milliseconds
constexpr uint64_t millisecondsPerSecond = 1000;
// Of the queue, the eighth that frames may not take: seconds of sound, whatever the format.
constexpr size_t soundReserveDivisor = 8;

}  // namespace

Recorder::Recorder(platform::RecordingDisk& disk, Clock clock) : disk_(disk), clock_(std::move(clock)) {}

Recorder::~Recorder() { stop(); }

bool Recorder::start(const std::string& path, const RecordingSetup& setup, const RecorderOptions& options,
                     NextPath nextPath, uint64_t captureStart) {
  stop();
  session_ = std::make_unique<RecordingSession>(disk_, setup, options.session, std::move(nextPath));
  startClock_ = rateClock_ = clock_();
  rateBytes_ = 0;
  framesDropped_ = 0;
  soundBytesLost_ = 0;
  const bool started = session_->start(path, captureStart, startClock_);
  queue_ = std::make_unique<ChunkQueue>(options.queueBytes, options.queueBytes / soundReserveDivisor,
                                        options.queueItems);
  {
    std::lock_guard<std::mutex> hold(statisticsLock_);
    statistics_ = RecorderStatistics();
    statistics_.queueBytes = options.queueBytes;
  }
  publish(startClock_, false);
  if (!started) return false;
  stopping_ = false;
  running_ = true;
  writer_ = std::thread(&Recorder::writerLoop, this);
  return true;
}

bool Recorder::pushFrame(const void* data, uint32_t size, bool keyFrame, uint64_t captureTime) {
  if (!running_) return false;
  if (queue_->push(ItemKind::frame, data, size, keyFrame, captureTime)) return true;
  ++framesDropped_;
  return false;
}

bool Recorder::pushSound(const void* data, uint32_t size, uint64_t captureTime) {
  if (!running_) return false;
  if (queue_->push(ItemKind::sound, data, size, false, captureTime)) return true;
  // The lost sound's length still goes in, as silence, so that the sound stays the clock.
  soundBytesLost_ += size;
  queue_->push(ItemKind::soundLost, nullptr, size, false, captureTime);
  return false;
}

void Recorder::writerLoop() {
  std::vector<QueueItem> items;
  size_t unreleased = 0;  // items taken and done with, but perhaps still to be written from the ring
  while (true) {
    queue_->take(items, idleWait);
    // Item by item, given back as soon as the file no longer needs their bytes, and the clock looked at
    // after each, so that a queue full after a slow moment of the disk neither holds its room nor puts off
    // a checkpoint.
    for (const QueueItem& item : items) {
      const uint8_t* data = queue_->data(item);
      if (item.kind == ItemKind::frame)
        session_->frame(data, item.size, item.keyFrame, item.time, true);
      else if (item.kind == ItemKind::sound)
        session_->sound(data, item.size, item.time);
      else
        session_->soundLost(item.size, item.time);
      ++unreleased;
      session_->tick(clock_());
      if (!session_->holdsData()) {
        queue_->release(unreleased);
        unreleased = 0;
      }
    }
    const uint64_t now = clock_();
    session_->tick(now);
    if (!session_->holdsData()) {
      queue_->release(unreleased);
      unreleased = 0;
    }
    if (!session_->running()) {
      // Ended by itself: nothing more is taken.
      running_ = false;
      queue_->close();
      break;
    }
    if (stopping_ && items.empty() && !queue_->waiting()) break;
    publish(now, false);
  }
  session_->stop();
  queue_->release(unreleased);
  publish(clock_(), true);
}

void Recorder::stop() {
  if (!writer_.joinable()) return;
  stopping_ = true;
  running_ = false;
  queue_->close();
  writer_.join();
}

void Recorder::publish(uint64_t now, bool final) {
  std::lock_guard<std::mutex> hold(statisticsLock_);
  RecorderStatistics& s = statistics_;
  s.running = !final && session_->running();
  s.end = session_->end();
  s.counts = session_->counts();
  s.framesDropped = framesDropped_;
  s.soundBytesLost = soundBytesLost_;
  s.queuePeakBytes = queue_ ? queue_->peak() : 0;
  s.elapsedMilliseconds = now - startClock_;
  if (s.elapsedMilliseconds > 0) s.averageBytesPerSecond = s.counts.bytes * millisecondsPerSecond / s.elapsedMilliseconds;
  if (now - rateClock_ >= rateInterval) {
    s.currentBytesPerSecond = (s.counts.bytes - rateBytes_) * millisecondsPerSecond / (now - rateClock_);
    rateClock_ = now;
    rateBytes_ = s.counts.bytes;
  }
  paths_ = session_->paths();
}

RecorderStatistics Recorder::statistics() const {
  std::lock_guard<std::mutex> hold(statisticsLock_);
  return statistics_;
}

std::vector<std::string> Recorder::paths() const {
  std::lock_guard<std::mutex> hold(statisticsLock_);
  return paths_;
}

}  // namespace recorder

#include "frames/FrameStream.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "frames/FrameHistory.h"

namespace {

constexpr uint32_t frameCount = 2000;

const frames::FrameLayout layout = frames::readFrameFormat({32, -16, 16, frames::compression::yuy2, 0}).layout;

// Every byte of frame n is n's low byte, and its first four bytes are n: a frame changed while it is held,
// or handed out half copied, shows.
std::vector<uint8_t> frameBytes(uint32_t number) {
  std::vector<uint8_t> bytes(layout.frameBytes, static_cast<uint8_t>(number));
  std::memcpy(bytes.data(), &number, sizeof number);
  return bytes;
}

bool whole(const frames::FrameRef& frame) {
  uint32_t number = 0;
  std::memcpy(&number, frame.bytes(), sizeof number);
  if (number != frame.info().sequence || frame.info().capturedMilliseconds != 40 * number) return false;
  for (size_t i = sizeof number; i < layout.frameBytes; ++i) {
    if (frame.bytes()[i] != static_cast<uint8_t>(number)) return false;
  }
  return true;
}

void drive(frames::FrameStream& stream) {
  for (uint32_t n = 1; n <= frameCount; ++n) {
    const std::vector<uint8_t> bytes = frameBytes(n);
    stream.publish(layout, bytes.data(), bytes.size(), 40 * n, 0);
    if (n % 16 == 0) std::this_thread::yield();
  }
}

struct ReaderTally {
  uint32_t taken = 0, broken = 0, outOfOrder = 0, last = 0;

  void count(const frames::FrameRef& frame) {
    ++taken;
    if (!whole(frame)) ++broken;
    if (frame.info().sequence <= last) ++outOfOrder;
    last = frame.info().sequence;
  }
};

}  // namespace

// The drawing keeps the frame it shows and the one before it while the driver goes on publishing, and a
// slow recorder with a longer line reads the same frames: neither ever sees a frame change under it.
TEST(FrameStreamConcurrency, HeldFramesStayWholeWhileTheDriverPublishes) {
  frames::FrameStream stream;
  auto drawingReader = stream.attach(frames::drawingNeeds);
  auto recorderReader = stream.attach({8, 1});
  std::atomic<bool> done{false};
  ReaderTally drawing, recorder;
  uint32_t brokenHistory = 0;

  std::thread draw([&] {
    frames::FrameHistory history;
    for (;;) {
      const bool finished = done;  // read before the take, so the driver's last frame is still taken
      if (!history.advance(*drawingReader)) {
        if (finished) break;
        std::this_thread::yield();
        continue;
      }
      drawing.count(history.current());
      if (const frames::FrameRef* before = history.previous(); before && !whole(*before)) ++brokenHistory;
    }
    if (history.current() && !whole(history.current())) ++brokenHistory;
  });
  std::thread record([&] {
    for (;;) {
      const bool finished = done;
      frames::FrameRef frame = recorderReader->take();
      if (!frame) {
        if (finished) break;
        std::this_thread::yield();
        continue;
      }
      recorder.count(frame);
      if (frame.info().sequence % 64 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (!whole(frame)) ++recorder.broken;  // still whole after the wait
    }
  });
  drive(stream);
  done = true;
  draw.join();
  record.join();

  const frames::StreamCounts counts = stream.counts();
  EXPECT_EQ(counts.published + counts.noRoom, frameCount);
  EXPECT_EQ(counts.noRoom, 0u);
  EXPECT_EQ(drawing.broken + brokenHistory + recorder.broken, 0u);
  EXPECT_EQ(drawing.outOfOrder + recorder.outOfOrder, 0u);
  EXPECT_EQ(drawing.taken + drawingReader->dropped(), counts.published);
  EXPECT_EQ(recorder.taken + recorderReader->dropped(), counts.published);
  EXPECT_EQ(drawing.last, frameCount);
  EXPECT_EQ(recorder.last, frameCount);
}

// The wake comes on the driver's thread; a reader that sleeps until woken never misses the last frame.
TEST(FrameStreamConcurrency, AWokenReaderFindsTheNewestFrame) {
  frames::FrameStream stream;
  std::mutex guard;
  std::condition_variable signal;
  bool woken = false;
  std::atomic<bool> done{false};
  auto reader = stream.attach(frames::drawingNeeds, [&] {
    std::lock_guard<std::mutex> hold(guard);
    woken = true;
    signal.notify_one();
  });
  ReaderTally tally;
  std::thread draw([&] {
    for (;;) {
      {
        std::unique_lock<std::mutex> hold(guard);
        signal.wait(hold, [&] { return woken || done; });
        woken = false;
      }
      while (frames::FrameRef frame = reader->take()) tally.count(frame);
      if (done) break;
    }
    while (frames::FrameRef frame = reader->take()) tally.count(frame);
  });
  drive(stream);
  {
    std::lock_guard<std::mutex> hold(guard);
    done = true;
    signal.notify_one();
  }
  draw.join();
  EXPECT_EQ(tally.broken + tally.outOfOrder, 0u);
  EXPECT_EQ(tally.last, frameCount);
  EXPECT_EQ(tally.taken + reader->dropped(), frameCount);
}

// A recorder or the pause buffer attaches and detaches while the picture runs.
TEST(FrameStreamConcurrency, ReadersAttachAndDetachWhileTheDriverPublishes) {
  frames::FrameStream stream;
  auto drawingReader = stream.attach(frames::drawingNeeds);
  std::atomic<bool> done{false};
  std::atomic<uint32_t> broken{0};
  std::thread churn([&] {
    std::vector<frames::FrameRef> kept;
    while (!done) {
      auto reader = stream.attach({4, 2});
      for (int i = 0; i < 8; ++i) {
        if (frames::FrameRef frame = reader->take()) {
          if (!whole(frame)) ++broken;
          if (kept.size() < 2) kept.push_back(std::move(frame));
        }
        std::this_thread::yield();
      }
      reader.reset();
      for (const frames::FrameRef& frame : kept) {
        if (!whole(frame)) ++broken;  // frames taken outlive their reader
      }
      kept.clear();
    }
  });
  ReaderTally drawing;
  std::thread draw([&] {
    while (!done) {
      if (frames::FrameRef frame = drawingReader->take()) drawing.count(frame);
      std::this_thread::yield();
    }
  });
  drive(stream);
  done = true;
  churn.join();
  draw.join();
  const frames::StreamCounts counts = stream.counts();
  EXPECT_EQ(broken.load() + drawing.broken + drawing.outOfOrder, 0u);
  EXPECT_EQ(counts.published + counts.noRoom, frameCount);
  EXPECT_EQ(counts.noRoom, 0u);
}

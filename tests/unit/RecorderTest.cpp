// The recorder with its queue and its writer's thread: the callbacks never wait for the disk (a slow
// disk costs frames and no memory beyond the queue, a hanging one stops no callback), the stop writes
// all that was queued, the caller's clock drives the checkpoints, and a full disk ends the recording.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "recorder/AviReader.h"
#include "recorder/Recorder.h"
#include "tests/support/FakeRecordingDisk.h"
#include "tests/unit/RecorderTestSupport.h"

using namespace recorder;

namespace {

constexpr uint32_t largeWidth = 256, largeHeight = 128, largeFrame = largeWidth * largeHeight * 2;
constexpr uint32_t soundPerFrame = 8000 / 25;  // 8 kHz, 8-bit mono

RecordingSetup largeSetup() {
  RecordingSetup setup = rectest::yuy2Setup(false);
  setup.video.width = largeWidth;
  setup.video.height = largeHeight;
  setup.video.imageSize = largeFrame;
  setup.sound = SoundFormat{1, 8000, 8};
  return setup;
}

struct ManualClock {
  std::atomic<uint64_t> now{0};
  Recorder::Clock clock() {
    return [this] { return now.load(); };
  }
};

std::vector<uint32_t> stampsByIndex(fake::MemoryDisk& disk, const std::string& path, uint64_t* soundBlocks = nullptr) {
  const std::vector<uint8_t> bytes = disk.file(path);
  MemorySource source(bytes);
  AviReader reader;
  ReaderOptions options;
  options.recoverTail = false;
  std::vector<uint32_t> stamps;
  if (!reader.open(source, options)) return stamps;
  if (soundBlocks) *soundBlocks = reader.soundBlocks();
  std::vector<uint8_t> picture;
  for (uint32_t n = 0; n < reader.frameCount(); ++n) {
    bool repeated = false;
    if (reader.readFrame(n, picture, &repeated) && !repeated && rectest::stampedFrameIntact(picture))
      stamps.push_back(rectest::stampOf(picture));
  }
  return stamps;
}

// Pushes frames n with their sound; returns the frames taken.
std::vector<uint32_t> pushFrames(Recorder& recorder, uint32_t from, uint32_t count, int pauseMilliseconds) {
  std::vector<uint8_t> sound(soundPerFrame, 0x80);
  std::vector<uint32_t> taken;
  for (uint32_t n = from; n < from + count; ++n) {
    const std::vector<uint8_t> frame = rectest::stampedFrame(n, largeFrame);
    recorder.pushSound(sound.data(), soundPerFrame, n * 40000ull + 40000);
    if (recorder.pushFrame(frame.data(), largeFrame, true, n * 40000ull)) taken.push_back(n);
    if (pauseMilliseconds) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
  }
  return taken;
}

RecorderOptions smallQueue(bool avSync = false) {
  RecorderOptions options;
  options.queueBytes = 2u << 20;
  options.session.avSync = avSync;
  options.session.limits.blockBytes = 256 * 1024;
  return options;
}

}  // namespace

// A disk far slower than the frames come: frames are dropped and counted, never the sound; the queue stays
// within its bound; every frame taken is in the file, in order.
TEST(Recorder, SlowDiskCostsFramesNotMemory) {
  fake::MemoryDisk disk;
  disk.state().delayMilliseconds = 30;  // 256 KiB each: 2.3 s for what comes in a few milliseconds
  ManualClock clock;
  Recorder recorder(disk, clock.clock());
  ASSERT_TRUE(recorder.start("slow.avi", largeSetup(), smallQueue(), nullptr, 0));
  const std::vector<uint32_t> taken = pushFrames(recorder, 0, 300, 0);
  recorder.stop();
  const RecorderStatistics s = recorder.statistics();
  EXPECT_FALSE(s.running);
  EXPECT_EQ(s.end, SessionEnd::stopped);
  EXPECT_GT(s.framesDropped, 100u);
  EXPECT_EQ(s.framesDropped + taken.size(), 300u);
  EXPECT_EQ(s.soundBytesLost, 0u);
  EXPECT_LE(s.queuePeakBytes, s.queueBytes);
  EXPECT_GT(s.queuePeakBytes, s.queueBytes / 2) << "the queue did fill";
  EXPECT_EQ(s.counts.framesReceived, taken.size());
  uint64_t soundBlocks = 0;
  EXPECT_EQ(stampsByIndex(disk, "slow.avi", &soundBlocks), taken);
  EXPECT_EQ(soundBlocks, 300u * soundPerFrame);
}

// A disk that stops answering: the callbacks go on, dropping what the queue cannot hold, until the disk
// comes back; then the recording ends complete.
TEST(Recorder, HangingDiskStopsNoCallback) {
  fake::MemoryDisk disk;
  std::mutex gate;
  ManualClock clock;
  Recorder recorder(disk, clock.clock());
  ASSERT_TRUE(recorder.start("hang.avi", largeSetup(), smallQueue(), nullptr, 0));
  gate.lock();
  disk.state().gate = &gate;
  const std::vector<uint32_t> taken = pushFrames(recorder, 0, 400, 0);  // returns only if no push waits
  EXPECT_LT(taken.size(), 400u);
  gate.unlock();
  recorder.stop();
  disk.state().gate = nullptr;
  EXPECT_EQ(recorder.statistics().end, SessionEnd::stopped);
  EXPECT_EQ(recorder.statistics().framesDropped, 400u - taken.size());
  EXPECT_EQ(recorder.statistics().soundBytesLost, 0u);
  EXPECT_EQ(stampsByIndex(disk, "hang.avi"), taken);
}

TEST(Recorder, StopWritesEverythingQueued) {
  fake::MemoryDisk disk;
  ManualClock clock;
  Recorder recorder(disk, clock.clock());
  RecorderOptions options = smallQueue();
  options.queueBytes = 64u << 20;
  ASSERT_TRUE(recorder.start("all.avi", largeSetup(), options, nullptr, 0));
  const std::vector<uint32_t> taken = pushFrames(recorder, 0, 200, 0);
  ASSERT_EQ(taken.size(), 200u);
  recorder.stop();
  EXPECT_EQ(stampsByIndex(disk, "all.avi"), taken);
  const RecorderStatistics s = recorder.statistics();
  EXPECT_EQ(s.counts.framesWritten, 200u);
  EXPECT_EQ(s.counts.bytes, disk.file("all.avi").size());
  EXPECT_FALSE(recorder.pushFrame(nullptr, 0, true, 0)) << "nothing is taken after the stop";
}

// Nothing is indexed until the caller's clock says a second has passed; then the checkpoint comes.
TEST(Recorder, CallersClockDrivesTheCheckpoints) {
  fake::MemoryDisk disk;
  ManualClock clock;
  clock.now = 5000;
  Recorder recorder(disk, clock.clock());
  ASSERT_TRUE(recorder.start("clock.avi", largeSetup(), smallQueue(), nullptr, 0));
  const std::vector<uint32_t> taken = pushFrames(recorder, 0, 20, 0);
  ASSERT_EQ(taken.size(), 20u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the writer has long since taken them
  EXPECT_TRUE(stampsByIndex(disk, "clock.avi").empty()) << "no checkpoint before the clock's second";
  clock.now = 5999;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(stampsByIndex(disk, "clock.avi").empty());
  clock.now = 6000;
  for (int wait = 0; wait < 600 && stampsByIndex(disk, "clock.avi").size() < 20; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(stampsByIndex(disk, "clock.avi"), taken);
  recorder.stop();
}

TEST(Recorder, FullDiskEndsTheRecordingByItself) {
  fake::MemoryDisk disk;
  disk.state().capacity = 4u << 20;
  ManualClock clock;
  Recorder recorder(disk, clock.clock());
  ASSERT_TRUE(recorder.start("full.avi", largeSetup(), smallQueue(), nullptr, 0));
  std::vector<uint32_t> taken;
  for (uint32_t n = 0; n < 2000 && recorder.running(); n += 10) {
    std::vector<uint32_t> more = pushFrames(recorder, n, 10, 1);
    taken.insert(taken.end(), more.begin(), more.end());
    clock.now += 400;
  }
  for (int wait = 0; wait < 1000 && recorder.running(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(recorder.running());
  EXPECT_EQ(recorder.statistics().end, SessionEnd::diskFull);
  recorder.stop();
  const std::vector<uint32_t> stamps = stampsByIndex(disk, "full.avi");
  EXPECT_EQ(stamps.size(), recorder.statistics().counts.framesWritten);
  EXPECT_TRUE(std::equal(stamps.begin(), stamps.end(), taken.begin())) << "the frames taken, in order, to the end";
}

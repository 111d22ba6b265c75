// The recorder's threads under ThreadSanitizer: a frame callback and a sound callback pushing side by
// side, the writer's thread writing, and the page's thread reading the statistics all the while; each
// snapshot whole (its counts agree with one another), and the file holds every frame taken.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "recorder/AviReader.h"
#include "recorder/Recorder.h"
#include "tests/support/FakeRecordingDisk.h"

using namespace recorder;

// Both callbacks push 1500 items while the page thread polls the statistics. After the stop the
// counts are compared with the pushes that were taken, and then with the file as AviReader finds
// it.
TEST(RecorderConcurrency, CallbacksWriterAndStatisticsSideBySide) {
  fake::MemoryDisk disk;
  disk.state().delayMilliseconds = 1;
  std::atomic<uint64_t> now{0};
  Recorder recorder(disk, [&] { return now.load(); });
  RecordingSetup setup;
  setup.video.width = 64;
  setup.video.height = 48;
  setup.video.bitCount = 16;
  setup.video.compression = fourcc('Y', 'U', 'Y', '2');
  setup.video.imageSize = 64 * 48 * 2;
  setup.sound = SoundFormat{2, 48000, 16};
  RecorderOptions options;
  // These 1048576 bytes have room for the data of 170 frames of 64 * 48 * 2 = 6144 bytes, far
  // fewer than the 1500 pushed, so drops can happen and the checks at the end allow for them.
  options.queueBytes = 1u << 20;
  options.session.limits.blockBytes = 64 * 1024;
  // Checked before the threads exist: a failed ASSERT returns at once, and destroying a
  // std::thread that is still joinable would end the program.
  ASSERT_TRUE(recorder.start("threads.avi", setup, options, nullptr, 0));

  constexpr uint32_t frames = 1500;
  std::atomic<uint32_t> framesTaken{0};
  std::atomic<bool> done{false};
  std::thread video([&] {
    std::vector<uint8_t> frame(setup.video.imageSize, 0x10);
    for (uint32_t n = 0; n < frames; ++n) {
      if (recorder.pushFrame(frame.data(), setup.video.imageSize, true, n * 40000ull)) ++framesTaken;
      now.fetch_add(40);
    }
  });
  std::thread sound([&] {
    // A block is 40 ms of sound: 48000 samples * 2 channels * 2 bytes * 0.04 = 7680 bytes.
    std::vector<uint8_t> block(7680, 0x20);
    for (uint32_t n = 0; n < frames; ++n) recorder.pushSound(block.data(), 7680, n * 40000ull + 40000);
  });
  std::thread page([&] {
    uint64_t lastBytes = 0;
    while (!done) {
      const RecorderStatistics s = recorder.statistics();
      EXPECT_GE(s.counts.bytes, lastBytes);
      EXPECT_LE(s.counts.framesWritten, s.counts.framesReceived + s.counts.framesInserted);
      EXPECT_LE(s.queuePeakBytes, s.queueBytes);
      lastBytes = s.counts.bytes;
      std::this_thread::yield();
    }
  });
  // The pushing ends before stop(), but the page thread goes on reading until done is set after
  // it, so snapshots may also be taken during the stop.
  video.join();
  sound.join();
  recorder.stop();
  done = true;
  page.join();

  const RecorderStatistics s = recorder.statistics();
  EXPECT_EQ(s.counts.framesReceived, framesTaken.load());
  EXPECT_EQ(s.counts.framesReceived + s.framesDropped, frames);
  const std::vector<uint8_t> bytes = disk.file("threads.avi");
  MemorySource source(bytes);
  AviReader reader;
  ASSERT_TRUE(reader.open(source));
  EXPECT_EQ(reader.frameCount(), s.counts.framesWritten);
  EXPECT_EQ(reader.soundBlocks(), s.counts.soundBlocks);
}

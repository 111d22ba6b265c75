// A recording cut at any byte: by a kill or a power cut while it is written (the file as the disk held it
// at that moment, a write cut short within), and a finished file cut short. Each reads, by its indexes as
// every player reads it, up to within two seconds of the cut, and with the chunks after its last index up
// to the cut itself; what it reads is what was written.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "recorder/AlignedBuffer.h"
#include "recorder/AviReader.h"
#include "recorder/AviWriter.h"
#include "tests/support/FakeRecordingDisk.h"
#include "tests/unit/RecorderTestSupport.h"

using namespace recorder;

namespace {

constexpr uint32_t framesPerSecond = 25;
constexpr uint32_t soundBlocksPerFrame = 48000 / framesPerSecond;
constexpr uint32_t twoSeconds = 2 * framesPerSecond;
constexpr uint32_t repeatEvery = 37;

struct Written {
  std::vector<fake::WriteRecord> log;
  std::vector<uint8_t> file;
  uint32_t frames = 0;
};

// Thirty seconds of small frames, a checkpoint each second, in parts of 512 KiB and writes of 64 KiB; or
// twelve seconds of frames of 64 KiB written from where they lie, between the copied pieces. The disk's
// log marks each write with the frames handed over when it came.
Written record(bool large) {
  fake::MemoryDisk disk;
  disk.state().keepLog = true;
  auto file = disk.create("cut.avi");
  WriterLimits limits;
  limits.partBytes = large ? 4u << 20 : 512 * 1024;
  limits.blockBytes = large ? 256 * 1024 : 64 * 1024;
  limits.checkpointsPerRun = 4;
  RecordingSetup setup = rectest::yuy2Setup();
  const uint32_t frameSize = large ? 256 * 128 * 2 : rectest::frameBytes;
  if (large) {
    setup.video.width = 256;
    setup.video.height = 128;
    setup.video.imageSize = frameSize;
  }
  AviWriter writer(*file, setup, limits);
  EXPECT_TRUE(writer.begin());
  std::vector<uint8_t> sound(soundBlocksPerFrame * 4, 0x21);
  const uint32_t frames = (large ? 12 : 30) * framesPerSecond;
  AlignedBuffer kept(large ? size_t{frames} * frameSize : 0);  // frames stay where they are until written
  for (uint32_t n = 0; n < frames; ++n) {
    disk.state().mark = n;
    std::vector<uint8_t> frame = rectest::stampedFrame(n, frameSize);
    const uint8_t* data = frame.data();
    if (large) {
      data = kept.data() + size_t{n} * frameSize;
      std::copy(frame.begin(), frame.end(), kept.data() + size_t{n} * frameSize);
    }
    const bool repeat = n % repeatEvery == repeatEvery - 1;
    EXPECT_EQ(writer.video(data, repeat ? 0 : frameSize, true, large), Append::written);
    EXPECT_EQ(writer.sound(sound.data(), static_cast<uint32_t>(sound.size())), Append::written);
    if (n % framesPerSecond == framesPerSecond - 1) {
      EXPECT_TRUE(writer.checkpoint());
    }
  }
  disk.state().mark = frames;
  EXPECT_TRUE(writer.finish());
  EXPECT_EQ(disk.state().misalignedWrites, 0);
  return {disk.state().log, disk.file("cut.avi"), frames};
}

uint32_t framesRead(const std::vector<uint8_t>& bytes, bool tail, uint64_t* soundBlocks = nullptr) {
  MemorySource source(bytes);
  AviReader reader;
  ReaderOptions options;
  options.recoverTail = tail;
  if (!reader.open(source, options)) return 0;
  if (soundBlocks) *soundBlocks = reader.soundBlocks();
  return reader.frameCount();
}

// The last frame read is the one written there (or, for a repeat, the one before it), whole.
void expectLastFrameWhole(const std::vector<uint8_t>& bytes, const std::string& where) {
  MemorySource source(bytes);
  AviReader reader;
  if (!reader.open(source) || reader.frameCount() == 0) return;
  const uint32_t last = reader.frameCount() - 1;
  std::vector<uint8_t> picture;
  bool repeated = false;
  if (!reader.readFrame(last, picture, &repeated)) {
    EXPECT_LT(last, repeatEvery) << where << ": only a repeat before any picture";
    return;
  }
  EXPECT_TRUE(rectest::stampedFrameIntact(picture)) << where;
  EXPECT_EQ(rectest::stampOf(picture), repeated ? last - 1 : last) << where;
}

void apply(std::vector<uint8_t>& file, const fake::WriteRecord& record, size_t from, size_t to) {
  if (record.truncate) {
    file.resize(record.offset);
    return;
  }
  if (record.offset + to > file.size()) file.resize(record.offset + to);
  std::copy(record.bytes.begin() + from, record.bytes.begin() + to, file.begin() + record.offset + from);
}

}  // namespace

// The file as the disk held it when the writer was killed: every write before the cut whole, the one
// under way cut at some byte.
TEST(AviCut, KilledWhileWritingReadsToWithinTwoSecondsOfTheCut) {
  for (bool large : {false, true}) {
    const Written written = record(large);
    ASSERT_GT(written.log.size(), 100u);
    rectest::TemporaryFolder folder;
    std::mt19937 random(24);
    std::vector<uint8_t> file;
    int probed = 0;
    for (size_t k = 0; k < written.log.size(); ++k) {
      const fake::WriteRecord& record = written.log[k];
      const size_t cut = record.bytes.empty() ? 0 : random() % record.bytes.size();
      apply(file, record, 0, cut);
      const std::string where = std::string(large ? "large frames, " : "") + "cut in write " + std::to_string(k) +
                                " at byte " + std::to_string(cut);
      const uint32_t handedOver = static_cast<uint32_t>(record.mark);
      uint64_t soundBlocks = 0;
      const uint32_t byIndex = framesRead(file, false, &soundBlocks);
      if (k > 0) {
        EXPECT_GE(byIndex + twoSeconds, handedOver) << where;
        EXPECT_GE(soundBlocks + twoSeconds * soundBlocksPerFrame, uint64_t{handedOver} * soundBlocksPerFrame) << where;
      }
      EXPECT_LE(byIndex, handedOver + 1) << where;
      EXPECT_GE(framesRead(file, true), byIndex) << where;
      expectLastFrameWhole(file, where);
      if (k % 25 == 12 && handedOver > twoSeconds) {
        const std::string path = folder.file("killed.avi");
        rectest::writeBytes(path, file);
        const rectest::Probe probe = rectest::ffprobe(path);
        ASSERT_NE(probe.of("video"), nullptr) << where << probe.errors;
        // ffprobe reads no repeats as packets: one frame in 37.
        EXPECT_GE(probe.of("video")->packets + twoSeconds + handedOver / repeatEvery + 1, handedOver) << where;
        ++probed;
      }
      apply(file, record, cut, record.bytes.size());
    }
    EXPECT_EQ(file, written.file) << "the log rebuilds the file";
    EXPECT_GT(probed, 3);
  }
}

// A finished file cut short (copied in part, a disk that lost its end): the reader reads every chunk the
// file still holds whole; ffprobe reads as far.
TEST(AviCut, FinishedFileCutShortReadsEveryWholeChunk) {
  const Written written = record(false);
  MemorySource whole(written.file);
  AviReader full;
  ASSERT_TRUE(full.open(whole));
  ASSERT_EQ(full.frameCount(), written.frames);
  const std::vector<ChunkEntry>& chunks = full.streams()[0].chunks;
  rectest::TemporaryFolder folder;
  std::mt19937 random(7);
  for (int i = 0; i < 160; ++i) {
    const size_t cut = 8192 + random() % (written.file.size() - 8192);
    const std::vector<uint8_t> part(written.file.begin(), written.file.begin() + cut);
    uint32_t wholeFrames = 0;
    while (wholeFrames < chunks.size() && chunks[wholeFrames].dataOffset + chunks[wholeFrames].size <= cut)
      ++wholeFrames;
    const std::string where = "cut at " + std::to_string(cut);
    EXPECT_EQ(framesRead(part, true), wholeFrames) << where;
    expectLastFrameWhole(part, where);
    if (i % 20 == 0) {
      const std::string path = folder.file("short.avi");
      rectest::writeBytes(path, part);
      const rectest::Probe probe = rectest::ffprobe(path);
      ASSERT_NE(probe.of("video"), nullptr) << where;
      EXPECT_GE(probe.of("video")->packets + wholeFrames / repeatEvery + 2, wholeFrames) << where;
    }
  }
}

// A recording over files and disks: continued in the next file before a FAT32 volume's limit with every
// frame in one of them, once; ended with a complete file when the disk fills up, and with a file that
// reads to what the disk holds when a write is refused.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "recorder/AviReader.h"
#include "recorder/RecordingSession.h"
#include "tests/support/FakeRecordingDisk.h"
#include "tests/unit/RecorderTestSupport.h"

using namespace recorder;

namespace {

constexpr uint32_t soundBytesPerFrame = 48000 / 25 * 4;

std::string nextName(uint32_t number) { return "part" + std::to_string(number) + ".avi"; }

// Frames numbered from 0 with their 40 ms of sound, the caller's clock at the capture's. Large frames
// carry only their number.
void feed(RecordingSession& session, uint32_t frames, uint32_t frameSize = rectest::frameBytes) {
  std::vector<uint8_t> sound(soundBytesPerFrame, 0x33);
  std::vector<uint8_t> large(frameSize > rectest::frameBytes ? frameSize : 0);
  for (uint32_t n = 0; n < frames && session.running(); ++n) {
    const uint64_t time = n * 40000ull;
    session.sound(sound.data(), soundBytesPerFrame, time + 40000);
    std::vector<uint8_t> frame = large.empty() ? rectest::stampedFrame(n, frameSize) : std::vector<uint8_t>();
    if (!large.empty()) put32(large.data(), n);
    session.frame(large.empty() ? frame.data() : large.data(), frameSize, true, time);
    session.tick(time / 1000);
  }
}

struct FileContents {
  bool opened = false;
  std::vector<uint32_t> stamps;  // of the frames, in order
  uint64_t soundBlocks = 0;
  bool allIntact = true;
  IndexKind index = IndexKind::none;
};

FileContents contents(const std::vector<uint8_t>& bytes) {
  FileContents c;
  MemorySource source(bytes);
  AviReader reader;
  ReaderOptions options;
  options.recoverTail = false;  // the indexes alone, as players read
  c.opened = reader.open(source, options);
  c.index = reader.indexKind();
  c.soundBlocks = reader.soundBlocks();
  std::vector<uint8_t> picture;
  for (uint32_t n = 0; n < reader.frameCount(); ++n) {
    if (!reader.readFrame(n, picture)) {
      c.allIntact = false;
      continue;
    }
    c.allIntact = c.allIntact && rectest::stampedFrameIntact(picture);
    c.stamps.push_back(rectest::stampOf(picture));
  }
  return c;
}

}  // namespace

TEST(RecordingSession, Fat32VolumeGoesOnInTheNextFileWithNoFrameLost) {
  fake::MemoryDisk disk;
  disk.state().volume.fat = true;
  disk.state().volume.largestFile = 3u << 20;  // FAT32's limit, scaled down for the test
  SessionOptions options;
  options.limits.partBytes = 1 << 20;
  std::vector<uint32_t> asked;
  RecordingSession session(disk, rectest::yuy2Setup(), options, [&](uint32_t number) {
    asked.push_back(number);
    return nextName(number);
  });
  ASSERT_TRUE(session.start("part1.avi", 0, 0));
  feed(session, 1000);
  session.stop();
  ASSERT_EQ(session.end(), SessionEnd::stopped);
  EXPECT_EQ(session.paths(), (std::vector<std::string>{"part1.avi", "part2.avi", "part3.avi", "part4.avi", "part5.avi"}));
  EXPECT_EQ(asked, (std::vector<uint32_t>{2, 3, 4, 5}));
  std::vector<uint32_t> stamps;
  uint64_t sound = 0;
  rectest::TemporaryFolder folder;
  for (const std::string& path : session.paths()) {
    const std::vector<uint8_t> bytes = disk.file(path);
    EXPECT_LE(bytes.size(), 3u << 20) << path;
    const FileContents c = contents(bytes);
    ASSERT_TRUE(c.opened) << path;
    EXPECT_TRUE(c.allIntact) << path;
    EXPECT_EQ(c.index, IndexKind::superIndex) << path;
    stamps.insert(stamps.end(), c.stamps.begin(), c.stamps.end());
    sound += c.soundBlocks;
    // Each file plays by itself, its picture and sound together.
    rectest::writeBytes(folder.file(path), bytes);
    const rectest::Probe probe = rectest::ffprobe(folder.file(path));
    ASSERT_TRUE(probe.of("video") && probe.of("audio")) << path << probe.errors;
    EXPECT_EQ(probe.of("video")->packets, static_cast<int64_t>(c.stamps.size())) << path;
    // Each starts in step; the sound may run on by a buffer at its end.
    EXPECT_LE(std::abs(probe.of("video")->end - probe.of("audio")->end), 0.04 + 1e-9) << path;
  }
  std::vector<uint32_t> every(1000);
  for (uint32_t n = 0; n < every.size(); ++n) every[n] = n;
  EXPECT_EQ(stamps, every) << "every frame once, in order";
  EXPECT_EQ(sound, 1000u * soundBytesPerFrame / 4 + session.counts().silenceBlocks);
  EXPECT_EQ(session.counts().silenceBlocks, 4u * 1920) << "a frame's worth at the start of each later file";
  EXPECT_EQ(session.counts().files, 5u);
}

namespace {

// Holds no data, only how far each file reaches: for files of gigabytes.
class ReachDisk : public platform::RecordingDisk {
 public:
  class File : public platform::RecordingFile {
   public:
    explicit File(uint64_t& reach) : reach_(reach) {}
    uint32_t alignment() const override { return 4096; }

    using platform::RecordingFile::write;
    bool write(uint64_t offset, const void*, size_t size) override {
      reach_ = std::max(reach_, offset + size);
      return true;
    }
    size_t read(uint64_t, void*, size_t) override { return 0; }
    uint64_t size() override { return reach_; }
    bool flush() override { return true; }
    bool truncate(uint64_t size) override {
      reach_ = size;
      return true;
    }

   private:
    uint64_t& reach_;
  };
  std::unique_ptr<platform::RecordingFile> create(const char* path) override {
    return std::make_unique<File>(reach[path]);
  }
  std::unique_ptr<platform::RecordingFile> open(const char*) override { return nullptr; }
  platform::RecordingVolume volume(const char*) override {
    platform::RecordingVolume fat32;
    fat32.fat = true;
    fat32.largestFile = platform::fatLargestFile;
    return fat32;
  }
  bool freeBytes(const char*, uint64_t&) override { return false; }
  std::map<std::string, uint64_t> reach;
};

}  // namespace

// The real limit: 4 GiB less a byte. Frames of 3 MiB, so that the gigabytes go by quickly.
TEST(RecordingSession, Fat32FileStaysBelowFourGibibytes) {
  ReachDisk disk;
  RecordingSetup setup = rectest::yuy2Setup();
  setup.video.width = 1536;
  setup.video.height = 1024;
  setup.video.imageSize = 1536 * 1024 * 2;
  RecordingSession session(disk, setup, SessionOptions(), nextName);
  ASSERT_TRUE(session.start("part1.avi", 0, 0));
  feed(session, 1500, setup.video.imageSize);
  session.stop();
  ASSERT_EQ(session.end(), SessionEnd::stopped);
  ASSERT_EQ(session.paths().size(), 2u);
  EXPECT_LE(disk.reach["part1.avi"], platform::fatLargestFile);
  // Up to within half a second of data (25 frames of 3 MiB a second) and a few frames.
  EXPECT_GT(disk.reach["part1.avi"], platform::fatLargestFile - (3u << 20) * (13 + 4)) << "filled up to the limit";
  EXPECT_EQ(session.counts().framesWritten, 1500u);
  EXPECT_EQ(session.counts().bytes, disk.reach["part1.avi"] + disk.reach["part2.avi"]);
}

TEST(RecordingSession, NextFileThatCannotBeMadeEndsWithTheFirstComplete) {
  fake::MemoryDisk disk;
  disk.state().volume.largestFile = 2u << 20;
  RecordingSession session(disk, rectest::yuy2Setup(), SessionOptions(), [&](uint32_t) {
    disk.state().failCreate = true;
    return std::string("part2.avi");
  });
  ASSERT_TRUE(session.start("part1.avi", 0, 0));
  feed(session, 300);
  EXPECT_EQ(session.end(), SessionEnd::cannotCreate);
  const FileContents c = contents(disk.file("part1.avi"));
  ASSERT_TRUE(c.opened);
  EXPECT_EQ(c.stamps.size(), session.counts().framesWritten);
  EXPECT_GT(c.stamps.size(), 100u);
}

// The ways a disk ends a recording: it fills up (seen coming, or only when a write is refused) or it
// fails with room left. Each file reads, by its indexes, all that came two seconds before the end and at
// least what the statistics say was written: exactly that, unless the disk failed while the headers were
// being written again, which leaves some of them new.
TEST(RecordingSession, DiskThatFillsUpOrFailsEndsWithAFileThatReads) {
  const struct {
    const char* what;
    bool late;            // the free space says nothing until the disk is full
    int failAfterWrites;  // -1: the disk does not fail
    SessionEnd end;
    bool legacyIndex;     // the ending was a normal one
    bool exact;
    size_t blockBytes;
    bool pastCheckpoint;  // the frames the disk took after the last checkpoint stay
  } cases[] = {
      {"full, seen coming", false, -1, SessionEnd::diskFull, true, true, 256 * 1024, false},
      {"full, seen when a write is refused", true, -1, SessionEnd::diskFull, false, true, 256 * 1024, false},
      {"full, seen when a write is refused, small writes", true, -1, SessionEnd::diskFull, false, true, 16 * 1024, true},
      {"a write fails with room left, between checkpoints", false, 17, SessionEnd::writeFailed, false, true,
       256 * 1024, false},
      {"a write fails with room left, in the headers", false, 20, SessionEnd::writeFailed, false, false, 256 * 1024,
       false},
  };
  for (const auto& c : cases) {
    fake::MemoryDisk disk;
    disk.state().capacity = 3u << 20;
    disk.state().freeSpaceLate = c.late;
    disk.state().failAfterWrites = c.failAfterWrites;
    SessionOptions options;
    options.limits.blockBytes = c.blockBytes;
    RecordingSession session(disk, rectest::yuy2Setup(), options, nullptr);
    ASSERT_TRUE(session.start("full.avi", 0, 0));
    feed(session, 1000);
    EXPECT_EQ(session.end(), c.end) << c.what;
    const SessionCounts& counts = session.counts();
    EXPECT_LT(counts.framesWritten, 1000u) << c.what;
    const std::vector<uint8_t> bytes = disk.file("full.avi");
    EXPECT_EQ(counts.bytes, bytes.size()) << c.what;
    const FileContents file = contents(bytes);
    ASSERT_TRUE(file.opened) << c.what;
    EXPECT_TRUE(file.allIntact) << c.what;
    EXPECT_GE(file.stamps.size() + 50, counts.framesReceived) << c.what;
    EXPECT_GE(file.stamps.size(), counts.framesWritten) << c.what;
    EXPECT_GE(file.soundBlocks, counts.soundBlocks) << c.what;
    // Checkpoints come every 25 frames.
    if (c.pastCheckpoint) {
      EXPECT_NE(counts.framesWritten % 25, 0u) << c.what;
    }
    if (c.exact) {
      EXPECT_EQ(file.stamps.size(), counts.framesWritten) << c.what;
      EXPECT_EQ(file.soundBlocks, counts.soundBlocks) << c.what;
    }
    const std::vector<rectest::Node> nodes = rectest::riffTree(bytes);
    const bool legacy = std::any_of(nodes.begin(), nodes.end(), [](const rectest::Node& n) { return n.name == "idx1"; });
    EXPECT_EQ(legacy, c.legacyIndex) << c.what;
    rectest::TemporaryFolder folder;
    rectest::writeBytes(folder.file("full.avi"), bytes);
    const rectest::Probe probe = rectest::ffprobe(folder.file("full.avi"));
    ASSERT_NE(probe.of("video"), nullptr) << c.what;
    EXPECT_EQ(probe.errors, "") << c.what;
    EXPECT_GE(probe.of("video")->packets, static_cast<int64_t>(counts.framesWritten)) << c.what;
  }
}

// The reader: frames by number (a repeat shows the frame before it), sound by block and by time, the
// same chunks from each kind of index, files of another writer, a file still being written, and files
// that lie about themselves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recorder/AviReader.h"
#include "recorder/AviWriter.h"
#include "tests/support/FakeRecordingDisk.h"
#include "tests/unit/RecorderTestSupport.h"

using namespace recorder;

namespace {

constexpr uint32_t soundBlocksPerFrame = 1920;  // 48 kHz, 16-bit stereo: 4-byte blocks

// The sound's block b carries b in its four bytes.
std::vector<uint8_t> soundFrom(uint64_t first, uint32_t blocks) {
  // As each block holds its own number, a comparison shows which blocks came back and not just how
  // many. For 0 blocks the result is empty, which is what a read past the end must match.
  std::vector<uint8_t> bytes(blocks * 4);
  for (uint32_t i = 0; i < blocks; ++i) put32(bytes.data() + 4 * i, static_cast<uint32_t>(first + i));
  return bytes;
}

// A writer of frames, every fifth a repeat, with sound in chunks of half a frame and a frame and a half in
// turn, and a checkpoint each second.
struct Recording {
  // Keeps a reference to the disk, which must outlive it. The writer is declared after the file it
  // writes to and is therefore destroyed before it.
  explicit Recording(fake::MemoryDisk& disk) : disk(disk), file(disk.create("r.avi")) {
    WriterLimits limits;
    // Small enough that even 40 frames, about 500 KB with their sound, spread over more than one
    // part.
    limits.partBytes = 300 * 1024;
    writer = std::make_unique<AviWriter>(*file, rectest::yuy2Setup(), limits);
    EXPECT_TRUE(writer->begin());
  }
  // Goes on from the frame and block where the last call stopped and leaves the file unfinished,
  // so a test can look at it between two calls.
  void frames(uint32_t count) {
    for (uint32_t n = next; n < next + count; ++n) {
      std::vector<uint8_t> frame = rectest::stampedFrame(n);
      writer->video(frame.data(), n % 5 == 4 ? 0 : rectest::frameBytes, true);
      // Even frames bring 960 blocks and odd ones 2880, so chunk borders of the sound do not
      // follow the frames. Each pair makes 3840, so after an even number of frames the sound is as
      // long as the picture.
      const uint32_t blocks = n % 2 ? soundBlocksPerFrame * 3 / 2 : soundBlocksPerFrame / 2;
      std::vector<uint8_t> sound = soundFrom(block, blocks);
      writer->sound(sound.data(), static_cast<uint32_t>(sound.size()));
      block += blocks;
      if (n % 25 == 24) writer->checkpoint();
    }
    // Moved on only after the loop, whose end condition reads it.
    next += count;
  }
  std::vector<uint8_t> finished() {
    EXPECT_TRUE(writer->finish());
    return bytes();
  }
  // The file as the disk has it at this moment. Before finish() it can lack what the writer has
  // not yet written.
  std::vector<uint8_t> bytes() { return disk.file("r.avi"); }

  fake::MemoryDisk& disk;
  std::unique_ptr<platform::RecordingFile> file;
  std::unique_ptr<AviWriter> writer;
  uint32_t next = 0;
  uint64_t block = 0;
};

std::vector<uint8_t> recording(uint32_t frames, fake::MemoryDisk& disk) {
  Recording r(disk);
  r.frames(frames);
  return r.finished();
}

}  // namespace

TEST(AviReader, FramesByNumberAndSoundByBlockAndTime) {
  fake::MemoryDisk disk;
  const std::vector<uint8_t> file = recording(60, disk);
  MemorySource source(file);
  AviReader reader;
  ASSERT_TRUE(reader.open(source));
  ASSERT_EQ(reader.frameCount(), 60u);
  EXPECT_EQ(reader.headerTotalFrames(), 60u);
  EXPECT_EQ(reader.streams()[0].video.width, 64);
  EXPECT_EQ(reader.streams()[1].sound.samplesPerSecond, 48000u);
  std::vector<uint8_t> picture;
  // Starts as true, so the first read has to clear it for frame 0.
  bool repeated = true;
  // The first frame, the one before a repeat, the repeat, the one after it, and the last frame,
  // itself a repeat: 59 must show the picture of 58.
  for (uint32_t n : {0u, 3u, 4u, 5u, 59u}) {
    ASSERT_TRUE(reader.readFrame(n, picture, &repeated)) << n;
    EXPECT_EQ(repeated, n % 5 == 4) << n;
    EXPECT_EQ(picture, rectest::stampedFrame(n % 5 == 4 ? n - 1 : n)) << n;
  }
  // The numbers start at 0, so the frame count itself is already out of range.
  EXPECT_FALSE(reader.readFrame(60, picture));
  ASSERT_EQ(reader.soundBlocks(), 60u * soundBlocksPerFrame);
  // The first chunk holds blocks 0 to 959. A read may cross chunks, and near the end it gives what
  // is left: from block 115195 only 5 of 10, from 115200 none.
  const struct {
    uint64_t first;
    uint32_t count;
    uint64_t read;
  } reads[] = {
      {0, 10, 10}, {950, 100, 100}, {959, 2, 2},  // across the first chunk's end
      {100000, 10000, 10000}, {60 * soundBlocksPerFrame - 5, 10, 5}, {60 * soundBlocksPerFrame, 10, 0},
  };
  std::vector<uint8_t> sound;
  for (const auto& r : reads) {
    EXPECT_EQ(reader.readSound(r.first, r.count, sound), r.read) << r.first;
    // The buffer must hold exactly the blocks that were read, with nothing left over from the
    // longer read before.
    EXPECT_EQ(sound, soundFrom(r.first, static_cast<uint32_t>(r.read))) << r.first;
  }
  // Times are in microseconds and round down to the block playing then: 20833 of them are 999.98
  // blocks, which gives 999.
  EXPECT_EQ(reader.soundBlockAt(1000000), 48000u);
  EXPECT_EQ(reader.soundBlockAt(20833), 999u);
}

// The super indexes, the legacy idx1 alone (the super indexes emptied), the movi lists alone (idx1 gone
// too): the same chunks each time.
TEST(AviReader, EachKindOfIndexGivesTheSameChunks) {
  fake::MemoryDisk disk;
  const std::vector<uint8_t> original = recording(40, disk);
  MemorySource source(original);
  AviReader first;
  ASSERT_TRUE(first.open(source));
  // Taken once from the original. The offsets hold for the changed copies too, because no change
  // adds or removes a byte.
  const std::vector<rectest::Node> nodes = rectest::riffTree(original);
  // Sets the count of entries in use to 0, which lies 4 bytes into the data and so 12 from the
  // header. The entries stay but no longer count.
  const auto emptySuperIndexes = [&](std::vector<uint8_t>& bytes) {
    for (const rectest::Node& node : nodes)
      if (node.name == "indx") put32(bytes.data() + node.offset + 12, 0);
  };
  // Only the name changes. The size stays, so a walk over the chunks steps across it to the same
  // next chunk.
  const auto dropLegacy = [&](std::vector<uint8_t>& bytes) {
    for (const rectest::Node& node : nodes)
      if (node.name == "idx1") put32(bytes.data() + node.offset, avi::JUNK);
  };
  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
    IndexKind kind;
    bool allParts;
  } variants[] = {
      {"super indexes", [](std::vector<uint8_t>&) {}, IndexKind::superIndex, true},
      {"legacy idx1, with the later parts walked", emptySuperIndexes, IndexKind::legacy, true},
      {"movi lists", [&](std::vector<uint8_t>& b) { emptySuperIndexes(b); dropLegacy(b); }, IndexKind::movi, true},
  };
  for (const auto& v : variants) {
    // A fresh copy each time, so the changes of one variant do not carry over into the next.
    std::vector<uint8_t> bytes = original;
    v.change(bytes);
    MemorySource changed(bytes);
    AviReader reader;
    ASSERT_TRUE(reader.open(changed)) << v.what;
    EXPECT_EQ(reader.indexKind(), v.kind) << v.what;
    for (size_t s = 0; s < 2; ++s) {
      const std::vector<ChunkEntry>& a = first.streams()[s].chunks;
      const std::vector<ChunkEntry>& b = reader.streams()[s].chunks;
      // Equal lengths are asserted first, as the loop below uses one index for both lists.
      ASSERT_EQ(a.size(), b.size()) << v.what << " stream " << s;
      for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].dataOffset, b[i].dataOffset) << v.what;
        EXPECT_EQ(a[i].size, b[i].size) << v.what;
      }
    }
  }
}

// An AVI 1.0 file of another writer: idx1 only, JUNK where the super indexes would be.
TEST(AviReader, ReadsAnotherWritersFile) {
  rectest::TemporaryFolder folder;
  const std::string path = folder.file("other.avi");
  // Needs ffmpeg on the path. Two seconds at 25 frames a second make 50 frames, and 8-bit mono at
  // 8000 Hz has one-byte blocks, hence 16000 of them.
  const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25 -f lavfi -i sine=r=8000 "
                              "-t 2 -c:v rawvideo -pix_fmt yuyv422 -c:a pcm_u8 -ac 1 '" + path + "'";
  // Without the file the checks below would have nothing to read, so a failed command ends the
  // test here.
  ASSERT_EQ(system(command.c_str()), 0);
  auto disk = platform::systemRecordingDisk();
  auto file = disk->open(path.c_str());
  ASSERT_TRUE(file);
  FileSource source(*file);
  AviReader reader;
  ASSERT_TRUE(reader.open(source));
  EXPECT_EQ(reader.indexKind(), IndexKind::legacy);
  EXPECT_EQ(reader.frameCount(), 50u);
  EXPECT_EQ(reader.soundBlocks(), 16000u);
  EXPECT_TRUE(reader.streams()[1].pcm);
  std::vector<uint8_t> picture;
  ASSERT_TRUE(reader.readFrame(49, picture));
  // yuyv422 takes two bytes a pixel, so a whole frame has 6144 bytes.
  EXPECT_EQ(picture.size(), 64u * 48 * 2);
}

// Read while the writer goes on: what the last checkpoint indexed and the whole chunks after it, then more.
TEST(AviReader, FileStillBeingWritten) {
  fake::MemoryDisk disk;
  Recording recording(disk);
  recording.frames(30);
  // Taken without finish(). The one checkpoint so far came after frame 24, so 25 frames are
  // certain, and up to 5 more depend on what had reached the disk.
  const std::vector<uint8_t> early = recording.bytes();
  MemorySource source(early);
  AviReader reader;
  ASSERT_TRUE(reader.open(source));
  EXPECT_GE(reader.frameCount(), 25u) << "the first checkpoint's";
  EXPECT_LE(reader.frameCount(), 30u);
  recording.frames(50);
  // The last checkpoint of its own came after frame 74. This one brings frames 75 to 79 to the
  // disk and into the index, so the count can be exact.
  recording.writer->checkpoint();
  const std::vector<uint8_t> later = recording.bytes();
  MemorySource again(later);
  // The same reader opens the longer file, and what it held of the earlier one must be replaced:
  // 80 frames, not added to the first count.
  ASSERT_TRUE(reader.open(again));
  EXPECT_EQ(reader.frameCount(), 80u);
  std::vector<uint8_t> picture;
  // Frame 78 has a picture of its own, whereas 79 is a repeat and would show 78 as well.
  ASSERT_TRUE(reader.readFrame(78, picture));
  EXPECT_EQ(rectest::stampOf(picture), 78u);
}

// Files that claim what they do not hold: each is refused, or read only as far as the bytes go.
TEST(AviReader, FilesThatLieAreRefusedOrReadWithinThemselves) {
  fake::MemoryDisk disk;
  const std::vector<uint8_t> good = recording(30, disk);
  const std::vector<rectest::Node> nodes = rectest::riffTree(good);
  // The offset of a chunk's header, so the changes below add 8 to reach its data: indx + 32 is the
  // first entry, behind 8 bytes of header and 24 of index fields.
  const auto at = [&](const std::string& name, int nth = 0) {
    for (const rectest::Node& node : nodes)
      if (node.name == name && nth-- == 0) return static_cast<size_t>(node.offset);
    return size_t{0};
  };
  const size_t indx = at("indx"), ix = at("ix00"), idx1 = at("idx1"), strf = at("strf"), avih = at("avih");
  // The plain numbers are places at the start of the file: 4 is the RIFF size, 8 its type, 16 the
  // size of the hdrl list and 20 that list's type.
  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
    bool opens;
  } lies[] = {
      {"nothing", [](std::vector<uint8_t>& b) { b.clear(); }, false},
      {"RIFF alone", [](std::vector<uint8_t>& b) { b.resize(8); }, false},
      {"not AVI", [](std::vector<uint8_t>& b) { put32(b.data() + 8, fourcc('W', 'A', 'V', 'E')); }, false},
      {"no hdrl", [&](std::vector<uint8_t>& b) { put32(b.data() + 20, avi::JUNK); }, false},
      {"RIFF size of 4 GiB", [](std::vector<uint8_t>& b) { put32(b.data() + 4, 0xFFFFFFFF); }, true},
      {"hdrl size past the end", [](std::vector<uint8_t>& b) { put32(b.data() + 16, 0xFFFFFFF0); }, true},
      {"avih size 0: the stream lists are lost in it", [&](std::vector<uint8_t>& b) { put32(b.data() + avih + 4, 0); },
       false},
      {"strf of 4 GiB", [&](std::vector<uint8_t>& b) { put32(b.data() + strf + 4, 0xFFFFFFFF); }, true},
      {"super index of 2^32 entries", [&](std::vector<uint8_t>& b) { put32(b.data() + indx + 12, 0xFFFFFFFF); }, true},
      {"super index entry past the end",
       [&](std::vector<uint8_t>& b) { put64(b.data() + indx + 32, 0xFFFFFFFFFFFF0000ull); }, true},
      {"standard index of 2^32 entries", [&](std::vector<uint8_t>& b) { put32(b.data() + ix + 12, 0xFFFFFFFF); }, true},
      {"standard index base past 2^64", [&](std::vector<uint8_t>& b) { put64(b.data() + ix + 20, ~0ull); }, true},
      {"standard index entry of 2 GiB", [&](std::vector<uint8_t>& b) { put32(b.data() + ix + 36, 0x7FFFFFFF); }, true},
      {"idx1 past the end", [&](std::vector<uint8_t>& b) { put32(b.data() + idx1 + 4, 0xFFFFFFF0); }, true},
      {"cut in the headers", [](std::vector<uint8_t>& b) { b.resize(300); }, true},
  };
  for (const auto& lie : lies) {
    std::vector<uint8_t> bytes = good;
    lie.change(bytes);
    MemorySource source(bytes);
    AviReader reader;
    ASSERT_EQ(reader.open(source), lie.opens) << lie.what;
    // Whatever a changed size or offset claims, each chunk the reader keeps must end within the
    // bytes there are.
    for (const ReaderStream& stream : reader.streams())
      for (const ChunkEntry& chunk : stream.chunks) ASSERT_LE(chunk.dataOffset + chunk.size, bytes.size()) << lie.what;
    std::vector<uint8_t> picture;
    for (uint32_t n = 0; n < reader.frameCount(); ++n) {
      // A frame may be refused, as its data may be gone. One that is read cannot be larger than
      // the file it came from.
      if (reader.readFrame(n, picture)) {
        EXPECT_LE(picture.size(), bytes.size()) << lie.what;
      }
    }
  }
}

// The writer's file against what each chunk must hold: the headers' fields, the parts and their padding,
// and the three indexes, each of which lists every data chunk of its reach once, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recorder/AlignedBuffer.h"
#include "recorder/AviWriter.h"
#include "tests/support/FakeRecordingDisk.h"
#include "tests/unit/RecorderTestSupport.h"

using namespace recorder;
using rectest::Node;

namespace {

// 48000 / 25 is exactly 1920 blocks, and at four bytes a block each frame brings 7680 bytes of
// sound, more than the 6144 bytes of its picture.
constexpr uint32_t soundBytesPerFrame = 48000 / 25 * 4;

// What is left of a run once the writer is done: the file's bytes, and beside them the writer's
// own counts, so the tests can hold the indexes against both.
struct Recording {
  std::vector<uint8_t> file;
  uint32_t frames = 0;
  uint64_t soundBlocks = 0;
  int misalignedWrites = 0;
};

// frames frames of 6 KiB with 40 ms of sound each, every emptyEvery-th frame a repeat, a checkpoint every
// checkpointEvery frames; small parts, runs and super indexes so that all of them come into play.
Recording record(uint32_t frames, uint32_t emptyEvery, uint32_t checkpointEvery, bool sound = true,
                 uint32_t alignment = 4096) {
  fake::MemoryDisk disk;
  // Set before the file is created, so that every write of the run is measured against the same
  // alignment.
  disk.state().alignment = alignment;
  auto file = disk.create("a.avi");
  WriterLimits limits;
  // A full frame and its sound take 6144 + 7680 bytes and two 8-byte headers, 13840 in all, so at
  // most 11 such pairs fit a part of 163840 bytes and even 60 frames need several parts.
  limits.partBytes = 160 * 1024;
  limits.checkpointsPerRun = 3;
  limits.superIndexCapacity = 64;
  limits.blockBytes = 64 * 1024;
  const RecordingSetup setup = rectest::yuy2Setup(sound);
  AviWriter writer(*file, setup, limits);
  Recording r;
  EXPECT_TRUE(writer.begin());
  std::vector<uint8_t> noise(soundBytesPerFrame, 0x11);
  for (uint32_t n = 0; n < frames; ++n) {
    // An emptyEvery of 0 means no repeats, and testing it first also keeps the modulo from
    // dividing by zero. With 10, the frames 9, 19, 29 and so on are empty.
    const bool empty = emptyEvery && n % emptyEvery == emptyEvery - 1;
    std::vector<uint8_t> frame = rectest::stampedFrame(n);
    // Size 0 is how a repeat is handed over: it still counts as a frame and gets its own chunk,
    // without data.
    EXPECT_EQ(writer.video(frame.data(), empty ? 0 : rectest::frameBytes, true), Append::written);
    if (sound) {
      EXPECT_EQ(writer.sound(noise.data(), soundBytesPerFrame), Append::written);
    }
    // Counted like the repeats: 4 over 90 frames gives checkpoints after frames 3 to 87, 22 of
    // them, and leaves frames 88 and 89 for finish() to index.
    if (checkpointEvery && n % checkpointEvery == checkpointEvery - 1) {
      EXPECT_TRUE(writer.checkpoint());
    }
  }
  // finish() has to come before the copy of the file below, because the tests expect the final
  // lengths in the headers and an index entry for the last chunks.
  EXPECT_TRUE(writer.finish());
  r.file = disk.file("a.avi");
  r.frames = writer.frames();
  r.soundBlocks = writer.soundBlocks();
  r.misalignedWrites = disk.state().misalignedWrites;
  return r;
}

// Rounds up to whole 4 KiB pages and leaves exact multiples alone: 66560 bytes become 69632, which
// is 17 pages.
constexpr size_t alignUpToPage(size_t size) { return (size + 4095) / 4096 * 4096; }

// The nth node of that name, counting from 0, or null when there are fewer. The pointer leads into
// the caller's vector, which must outlive it and stay unchanged.
const Node* find(const std::vector<Node>& nodes, const std::string& name, int nth = 0) {
  // nth goes down only on a matching name, because the && stops before it otherwise. For nth = 1
  // the first match compares 1 with 0 and moves on, and the second one is returned.
  for (const Node& node : nodes)
    if (node.name == name && nth-- == 0) return &node;
  return nullptr;
}

// Reads a little-endian field whose offset counts from the chunk's data, past the 8-byte header,
// and must lie within it. Widths other than 1 and 2 read four bytes.
uint32_t field(const Node* node, uint32_t offset, int width) {
  // A missing chunk gives a value that no row of the tables expects, so the check fails with the
  // field's name instead of reading through null.
  if (!node) return ~0u;
  if (width == 1) return node->data[offset];
  if (width == 2) return get16(node->data + offset);
  return get32(node->data + offset);
}

// Keeps the order of the nodes, which the tests rely on when they take the nth chunk for the nth
// frame. The pointers share the lifetime of the caller's vector.
std::vector<const Node*> named(const std::vector<Node>& nodes, const std::string& name) {
  std::vector<const Node*> found;
  for (const Node& node : nodes)
    if (node.name == name) found.push_back(&node);
  return found;
}

}  // namespace

TEST(AviContainer, HeadersHoldTheFormatsAndTheLengths) {
  const Recording r = record(60, 10, 7);
  const std::vector<Node> nodes = rectest::riffTree(r.file);
  const Node* avih = find(nodes, "avih");
  // Both streams use the same chunk names, so they are told apart by order alone: the video's
  // headers come first, the sound's second.
  const Node* videoHeader = find(nodes, "strh", 0);
  const Node* soundHeader = find(nodes, "strh", 1);
  const Node* videoFormat = find(nodes, "strf", 0);
  const Node* soundFormat = find(nodes, "strf", 1);
  const Node* videoIndex = find(nodes, "indx", 0);
  const Node* soundIndex = find(nodes, "indx", 1);
  const Node* dmlh = find(nodes, "dmlh");
  ASSERT_EQ(r.frames, 60u);
  const Node* firstRiff = find(nodes, "RIFF:AVI ");
  uint32_t firstPartFrames = 0;
  // Adds one for each frame chunk that starts inside the first RIFF. The old main header can speak
  // only for that part, while dmlh gives the total over all parts.
  for (const Node* frame : named(nodes, "00dc")) firstPartFrames += frame->offset < firstRiff->offset + firstRiff->size;
  // With all 60 frames in one part, avih and dmlh would hold the same number and the table could
  // not tell a mix-up of the two. These two checks make sure they differ.
  ASSERT_GT(firstPartFrames, 0u);
  ASSERT_LT(firstPartFrames, 60u);
  // 60 * 7680 / 4 = 115200 blocks, since the repeats come with sound too.
  const uint32_t blocks = 60 * soundBytesPerFrame / 4;
  // Each row names a field by its offset in the chunk's data. The suggested buffer is that of the
  // largest chunk with its header, here the sound's 7680 + 8, and the sound's rate over its scale,
  // 192000 / 4, gives 48000 blocks a second.
  const struct {
    const char* what;
    const Node* node;
    uint32_t offset;
    int width;
    uint32_t expected;
  } fields[] = {
      {"avih dwMicroSecPerFrame", avih, 0, 4, 40000},
      {"avih dwFlags", avih, 12, 4, avi::flagHasIndex | avi::flagIsInterleaved | avi::flagTrustChunkType},
      {"avih dwTotalFrames: the first part's", avih, 16, 4, firstPartFrames},
      {"avih dwStreams", avih, 24, 4, 2},
      {"avih dwSuggestedBufferSize", avih, 28, 4, soundBytesPerFrame + 8},
      {"avih dwWidth", avih, 32, 4, 64},
      {"avih dwHeight", avih, 36, 4, 48},
      {"video strh fccType", videoHeader, 0, 4, avi::vids},
      {"video strh dwScale", videoHeader, 20, 4, 1},
      {"video strh dwRate", videoHeader, 24, 4, 25},
      {"video strh dwLength: every frame, the repeats too", videoHeader, 32, 4, 60},
      {"video strh dwSuggestedBufferSize", videoHeader, 36, 4, rectest::frameBytes},
      {"video strh dwSampleSize", videoHeader, 44, 4, 0},
      {"video strh rcFrame right", videoHeader, 52, 2, 64},
      {"video strh rcFrame bottom", videoHeader, 54, 2, 48},
      {"video strf biSize", videoFormat, 0, 4, 40},
      {"video strf biWidth", videoFormat, 4, 4, 64},
      {"video strf biHeight", videoFormat, 8, 4, 48},
      {"video strf biBitCount", videoFormat, 14, 2, 16},
      {"video strf biCompression", videoFormat, 16, 4, fourcc('Y', 'U', 'Y', '2')},
      {"video strf biSizeImage", videoFormat, 20, 4, rectest::frameBytes},
      {"sound strh fccType", soundHeader, 0, 4, avi::auds},
      {"sound strh dwScale: the block", soundHeader, 20, 4, 4},
      {"sound strh dwRate: bytes a second", soundHeader, 24, 4, 192000},
      {"sound strh dwLength: blocks", soundHeader, 32, 4, blocks},
      {"sound strh dwSampleSize", soundHeader, 44, 4, 4},
      {"sound strf wFormatTag", soundFormat, 0, 2, 1},
      {"sound strf nChannels", soundFormat, 2, 2, 2},
      {"sound strf nSamplesPerSec", soundFormat, 4, 4, 48000},
      {"sound strf nAvgBytesPerSec", soundFormat, 8, 4, 192000},
      {"sound strf nBlockAlign", soundFormat, 12, 2, 4},
      {"sound strf wBitsPerSample", soundFormat, 14, 2, 16},
      {"video indx wLongsPerEntry", videoIndex, 0, 2, 4},
      {"video indx bIndexType: of indexes", videoIndex, 3, 1, 0},
      {"video indx dwChunkId", videoIndex, 8, 4, fourcc('0', '0', 'd', 'c')},
      {"sound indx dwChunkId", soundIndex, 8, 4, fourcc('0', '1', 'w', 'b')},
      {"dmlh dwTotalFrames: the whole file's", dmlh, 0, 4, 60},
  };
  // A plain expectation rather than an assertion, so one run reports every wrong field.
  for (const auto& f : fields) EXPECT_EQ(field(f.node, f.offset, f.width), f.expected) << f.what;
  // 24 bytes of index header and 64 entries of 16 bytes make 1048. The size does not depend on how
  // many entries are in use, so the index can be filled in later without moving what follows.
  EXPECT_EQ(videoIndex->size, 24 + 64 * 16u) << "room for the whole capacity";
  // The 16 bytes of PCM fields and the two-byte count of extra bytes that ends a WAVEFORMATEX.
  EXPECT_EQ(soundFormat->size, 18u);
}

// RIFF AVI (headers, JUNK, movi, idx1, JUNK) then RIFF AVIX parts (JUNK, movi, JUNK), each of them within its
// limit and starting on a 4 KiB boundary, the last one without JUNK after its movi list.
TEST(AviContainer, PartsFollowTheFirstRiffOnSectorBoundaries) {
  const Recording r = record(100, 0, 5);
  const std::vector<Node> nodes = rectest::riffTree(r.file);
  // Depth 0 holds the RIFF parts and depth 1 their direct children, so the stream lists and the
  // data chunks stay out of the comparison.
  std::vector<std::string> top;
  for (const Node& node : nodes)
    if (node.depth <= 1) top.push_back(node.name);
  // Needed before the iterator range below, which takes 11 names: the whole first part, the whole
  // second one and the start of the third.
  ASSERT_GE(top.size(), 11u);
  const std::vector<std::string> first = {"RIFF:AVI ", "LIST:hdrl", "JUNK", "LIST:movi", "idx1", "JUNK", "RIFF:AVIX",
                                          "JUNK", "LIST:movi", "JUNK", "RIFF:AVIX"};
  EXPECT_EQ(std::vector<std::string>(top.begin(), top.begin() + 11), first);
  EXPECT_EQ(top.back(), "LIST:movi");
  const Node* firstMovi = find(nodes, "LIST:movi");
  // The list's FOURCC, size and type take 12 bytes, so this is where the first chunk inside the
  // list begins.
  EXPECT_EQ((firstMovi->offset + 12) % 4096, 0u) << "the header block ends on a sector";
  uint64_t end = 0;
  for (const Node* part : named(nodes, "RIFF:AVIX")) {
    EXPECT_EQ(part->offset % 4096, 0u);
    // A RIFF size leaves out its own 8-byte header, which has to be added before it is held
    // against the limit of the part.
    EXPECT_LE(part->size + 8u, 160u * 1024);
    // Overwritten by each part, so after the loop it is the end of the last one.
    end = part->offset + 8 + part->size;
  }
  EXPECT_EQ(end, r.file.size()) << "the last part ends the file";
  EXPECT_EQ(r.misalignedWrites, 0);
}

// Every data chunk of the movi lists once, in order, from the super index through its standard indexes,
// with the durations and key frames the chunks have; the first part's idx1 lists that part's chunks.
TEST(AviContainer, IndexesListEveryChunkOnceInOrder) {
  // Without sound there is just one stream, and its chunks must still be indexed in full.
  for (bool sound : {true, false}) {
    const Recording r = record(90, 10, 4, sound, 512);
    const std::vector<Node> nodes = rectest::riffTree(r.file);
    const uint32_t streams = sound ? 2 : 1;
    for (uint32_t s = 0; s < streams; ++s) {
      const std::string id = s == 0 ? "00dc" : "01wb";
      std::vector<uint64_t> chunks;  // data offsets in the movi lists
      // Standard indexes point at a chunk's data and not at its header, so the 8 bytes are added
      // here to make both lists comparable.
      for (const Node* chunk : named(nodes, id)) chunks.push_back(chunk->offset + 8);
      const Node* indx = find(nodes, "indx", static_cast<int>(s));
      ASSERT_NE(indx, nullptr);
      std::vector<uint64_t> indexed;
      uint64_t duration = 0;
      // The entries in use are counted at offset 4. Each entry has 16 bytes behind a 24-byte
      // header: the place of a standard index, its size and its duration.
      for (uint32_t e = 0; e < field(indx, 4, 4); ++e) {
        const uint8_t* entry = indx->data + 24 + 16 * e;
        const uint64_t at = get64(entry);
        // The header of a standard index takes 32 bytes, which must lie in the file before the
        // fields below are read.
        ASSERT_LT(at + 32, r.file.size());
        // Points at the chunk's FOURCC, unlike a node's data, so offsets here are 8 higher: the
        // entry count is at 12 and not at 4.
        const uint8_t* ix = r.file.data() + at;
        EXPECT_EQ(rectest::fourccText(get32(ix)), s == 0 ? "ix00" : "ix01");
        EXPECT_EQ(get32(ix + 4) + 8, get32(entry + 8)) << "the entry's size is the chunk's";
        EXPECT_EQ(ix[11], avi::indexOfChunks);
        // Entries hold 32-bit distances from this 64-bit base, which is how they reach data
        // anywhere in a large file.
        const uint64_t base = get64(ix + 20);
        uint32_t entryDuration = 0;
        for (uint32_t c = 0; c < get32(ix + 12); ++c) {
          const uint64_t data = base + get32(ix + 32 + 8 * c);
          const uint32_t size = get32(ix + 36 + 8 * c);
          indexed.push_back(data);
          // Stops before the header in front of the data is read. Equality is allowed, as an empty
          // chunk may end the file.
          ASSERT_LE(data, r.file.size());
          EXPECT_EQ(rectest::fourccText(get32(r.file.data() + data - 8)), id);
          // The top bit of an index entry's size marks a delta frame, so it is masked off before
          // the comparison with the chunk's own size.
          EXPECT_EQ(get32(r.file.data() + data - 4), size & avi::sizeMask);
          EXPECT_EQ((size & avi::deltaFrameBit) != 0, (size & avi::sizeMask) == 0)
              << "only the repeats are no key frames";
          // A video chunk lasts one frame even when it is empty. A sound chunk lasts its bytes
          // over 4, so 7680 bytes are 1920 blocks.
          entryDuration += s == 0 ? 1 : (size & avi::sizeMask) / 4;
        }
        EXPECT_EQ(entryDuration, get32(entry + 12));
        duration += entryDuration;
      }
      // Comparing the whole lists catches a chunk that is missing, listed twice or out of order.
      EXPECT_EQ(indexed, chunks) << "stream " << s << (sound ? " with" : " without") << " sound";
      EXPECT_EQ(duration, s == 0 ? r.frames : r.soundBlocks);
      // 22 checkpoints in runs of at most 3, and a run ends with its part: not one entry a checkpoint.
      EXPECT_LE(field(indx, 4, 4), 22 / 3 + named(nodes, "RIFF:AVIX").size() + 2);
    }
    // idx1: the first movi list's chunks, offsets from its type FOURCC.
    const Node* movi = find(nodes, "LIST:movi");
    const Node* idx1 = find(nodes, "idx1");
    ASSERT_TRUE(movi && idx1);
    std::vector<std::string> listed, present;
    for (uint32_t e = 0; e < idx1->size / 16; ++e) {
      const uint8_t* entry = idx1->data + 16 * e;
      // Legacy offsets lead to a chunk's header, not its data, and count from the list's type: a
      // chunk right behind the type has offset 4.
      const uint64_t header = movi->offset + 8 + get32(entry + 8);
      EXPECT_EQ(get32(r.file.data() + header), get32(entry));
      EXPECT_EQ(get32(r.file.data() + header + 4), get32(entry + 12));
      EXPECT_EQ((get32(entry + 4) & avi::legacyKeyFrame) != 0, get32(entry + 12) != 0);
      // The name and place in one text let both streams be compared in a single list, in file
      // order.
      listed.push_back(rectest::fourccText(get32(entry)) + "@" + std::to_string(header));
    }
    // Only the data chunks between the start and the end of the first list count, so its JUNK and
    // standard indexes must not show up in idx1.
    for (const Node& node : nodes)
      if (node.offset > movi->offset && node.offset < movi->offset + 8 + movi->size &&
          (node.name == "00dc" || node.name == "01wb"))
        present.push_back(node.name + "@" + std::to_string(node.offset));
    EXPECT_EQ(listed, present);
  }
}

// The frames come back from the chunks as they went in, the repeats as empty chunks in their places.
TEST(AviContainer, ChunksHoldTheFramesInOrder) {
  const Recording r = record(40, 8, 6);
  const std::vector<Node> nodes = rectest::riffTree(r.file);
  const std::vector<const Node*> frames = named(nodes, "00dc");
  ASSERT_EQ(frames.size(), 40u);
  for (uint32_t n = 0; n < frames.size(); ++n) {
    // The repeats are frames 7, 15, 23, 31 and 39, with no stamp to compare.
    if (n % 8 == 7) {
      EXPECT_EQ(frames[n]->size, 0u) << n;
      continue;
    }
    std::vector<uint8_t> data(frames[n]->data, frames[n]->data + frames[n]->size);
    EXPECT_EQ(data, rectest::stampedFrame(n)) << n;
  }
}

// Frames the caller keeps where they are go from there to the disk: each one's data starts on a 4 KiB
// boundary of the file, with JUNK in the movi list before its header, and reads back whole, by the
// indexes and by ffprobe. Their size need not be whole sectors.
TEST(AviContainer, FramesWrittenFromWhereTheyLieStartOnSectors) {
  // 66560 bytes are 16.25 sectors, so the end of one frame never leaves the next one aligned by
  // itself.
  constexpr uint32_t frameSize = 256 * 130 * 2, count = 80;
  fake::MemoryDisk disk;
  auto file = disk.create("large.avi");
  RecordingSetup setup = rectest::yuy2Setup();
  setup.video.width = 256;
  setup.video.height = 130;
  setup.video.imageSize = frameSize;
  WriterLimits limits;
  limits.partBytes = 2u << 20;
  limits.blockBytes = 256 * 1024;
  AviWriter writer(*file, setup, limits);
  ASSERT_TRUE(writer.begin());
  // Each frame has its own slot of whole pages and none is reused, because the writer takes the
  // data from here and may do so after video() has returned.
  AlignedBuffer kept(size_t{count} * alignUpToPage(frameSize));
  std::vector<uint8_t> noise(soundBytesPerFrame + 4, 0x11);
  for (uint32_t n = 0; n < count; ++n) {
    uint8_t* data = kept.data() + size_t{n} * alignUpToPage(frameSize);
    const std::vector<uint8_t> frame = rectest::stampedFrame(n, frameSize);
    std::copy(frame.begin(), frame.end(), data);
    ASSERT_EQ(writer.video(data, frameSize, true, true), Append::written);
    // The sound alternates between 7676 and 7684 bytes, whole blocks that shift what follows, yet
    // each pair adds up to two frames of sound.
    ASSERT_EQ(writer.sound(noise.data(), n % 2 ? soundBytesPerFrame + 4 : soundBytesPerFrame - 4), Append::written);
    if (n % 25 == 24) {
      ASSERT_TRUE(writer.checkpoint());
    }
  }
  ASSERT_TRUE(writer.finish());
  EXPECT_FALSE(writer.holdsData());
  EXPECT_EQ(disk.state().misalignedWrites, 0);
  const std::vector<uint8_t> bytes = disk.file("large.avi");
  const std::vector<Node> nodes = rectest::riffTree(bytes);
  const std::vector<const Node*> frames = named(nodes, "00dc");
  ASSERT_EQ(frames.size(), count);
  for (uint32_t n = 0; n < count; ++n) {
    EXPECT_EQ((frames[n]->offset + 8) % 4096, 0u) << n;
    EXPECT_EQ(std::vector<uint8_t>(frames[n]->data, frames[n]->data + frames[n]->size), rectest::stampedFrame(n, frameSize))
        << n;
  }
  rectest::TemporaryFolder folder;
  rectest::writeBytes(folder.file("large.avi"), bytes);
  const rectest::Probe probe = rectest::ffprobe(folder.file("large.avi"));
  ASSERT_NE(probe.of("video"), nullptr) << probe.errors;
  EXPECT_EQ(probe.errors, "");
  EXPECT_EQ(probe.of("video")->packets, count);
  // 80 frames at 25 a second end at 3.2 seconds, and so must the sound, as its uneven pieces even
  // out.
  EXPECT_NEAR(probe.of("audio")->end, count / 25.0, 1e-6);
}

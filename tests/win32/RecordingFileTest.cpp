// The recording files through Win32: whole-sector writes to a file opened past the cache, read by a second
// reader while it is written, its end set at any byte; the volume's facts; and a recording made and read
// back through them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordingFile.h"
#include "recorder/AlignedBuffer.h"
#include "recorder/AviReader.h"
#include "recorder/AviWriter.h"

namespace {

constexpr const char* folder = ".\\recording-files";

class RecordingFileTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateDirectoryA(folder, nullptr); }
  void TearDown() override {
    DeleteFileA(path("a.bin").c_str());
    DeleteFileA(path("a.avi").c_str());
    RemoveDirectoryA(folder);
  }
  static std::string path(const char* name) { return std::string(folder) + "\\" + name; }
  std::unique_ptr<platform::RecordingDisk> disk = platform::systemRecordingDisk();
};

}  // namespace

TEST_F(RecordingFileTest, WritesWholeSectorsThatAReaderSeesWhileTheyAreWritten) {
  auto file = disk->create(path("a.bin").c_str());
  ASSERT_TRUE(file);
  const uint32_t alignment = file->alignment();
  EXPECT_TRUE(alignment == 1 || (alignment >= 512 && 4096 % alignment == 0)) << alignment;
  recorder::AlignedBuffer block(3 * 4096);
  for (size_t i = 0; i < block.size(); ++i) block.data()[i] = static_cast<uint8_t>(i * 13);
  ASSERT_TRUE(file->write(0, block.data(), 8192));
  const platform::WriteSpan spans[] = {{block.data() + 8192, 4096}, {block.data(), 4096}};
  ASSERT_TRUE(file->write(8192, spans, 2));

  auto reader = disk->open(path("a.bin").c_str());
  ASSERT_TRUE(reader) << "a reader opens the file while it is being written";
  EXPECT_EQ(reader->alignment(), 1u);
  EXPECT_EQ(reader->size(), 16384u);
  std::vector<uint8_t> back(5000);
  ASSERT_EQ(reader->read(8190, back.data(), back.size()), back.size());
  EXPECT_EQ(back[0], block.data()[8190]);
  EXPECT_EQ(back[2], block.data()[8192]);
  EXPECT_EQ(back[4098], block.data()[0]);
  EXPECT_EQ(reader->read(16000, back.data(), back.size()), 384u) << "short at the end";

  // Rewritten in place, then ended at an odd byte.
  block.data()[0] = 0xEE;
  ASSERT_TRUE(file->write(0, block.data(), 4096));
  ASSERT_TRUE(file->flush());
  ASSERT_TRUE(file->truncate(10001));
  EXPECT_EQ(file->size(), 10001u);
  EXPECT_EQ(reader->size(), 10001u);
  ASSERT_EQ(reader->read(0, back.data(), 1), 1u);
  EXPECT_EQ(back[0], 0xEE);
}

TEST_F(RecordingFileTest, KnowsTheVolumeAndItsFreeSpace) {
  const platform::RecordingVolume volume = disk->volume(path("a.bin").c_str());
  EXPECT_GE(volume.sectorSize, 512u);
  EXPECT_EQ(volume.fat, volume.largestFile == platform::fatLargestFile);
  uint64_t free = 0;
  EXPECT_TRUE(disk->freeBytes(path("not-there-yet.avi").c_str(), free));
  EXPECT_GT(free, 0u);
  EXPECT_FALSE(disk->open(path("not-there.avi").c_str()));
  EXPECT_FALSE(disk->create(".\\no-such-folder\\a.avi"));
}

TEST_F(RecordingFileTest, RecordingReadsBackThroughTheSystemsFiles) {
  auto file = disk->create(path("a.avi").c_str());
  ASSERT_TRUE(file);
  recorder::RecordingSetup setup;
  setup.video.width = 128;
  setup.video.height = 256;
  setup.video.bitCount = 16;
  setup.video.compression = recorder::fourcc('Y', 'U', 'Y', '2');
  setup.video.imageSize = 128 * 256 * 2;
  setup.sound = recorder::SoundFormat{2, 44100, 16};
  recorder::WriterLimits limits;
  limits.partBytes = 1u << 20;
  recorder::AviWriter writer(*file, setup, limits);
  ASSERT_TRUE(writer.begin());
  recorder::AlignedBuffer frames(40 * setup.video.imageSize);
  std::vector<uint8_t> sound(7056, 0x22);
  for (uint32_t n = 0; n < 40; ++n) {
    uint8_t* frame = frames.data() + n * setup.video.imageSize;
    memset(frame, static_cast<int>(n), setup.video.imageSize);
    ASSERT_EQ(writer.video(frame, setup.video.imageSize, true, true), recorder::Append::written);
    ASSERT_EQ(writer.sound(sound.data(), 7056), recorder::Append::written);
    if (n % 25 == 24) {
      ASSERT_TRUE(writer.checkpoint());
    }
  }
  ASSERT_TRUE(writer.finish());
  file.reset();
  auto reading = disk->open(path("a.avi").c_str());
  ASSERT_TRUE(reading);
  recorder::FileSource source(*reading);
  recorder::AviReader reader;
  ASSERT_TRUE(reader.open(source));
  EXPECT_EQ(reader.indexKind(), recorder::IndexKind::superIndex);
  ASSERT_EQ(reader.frameCount(), 40u);
  EXPECT_GE(reader.riffParts(), 2u);
  EXPECT_EQ(reader.soundBlocks(), 40u * 1764);
  std::vector<uint8_t> picture;
  ASSERT_TRUE(reader.readFrame(39, picture));
  EXPECT_EQ(picture, std::vector<uint8_t>(setup.video.imageSize, 39));
}

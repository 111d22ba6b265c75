// Files the recorder writes to a real disk, read by ffprobe: every frame and all the sound, with the
// lengths the headers give, over several RIFF parts, for the picture and sound formats the cards give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordingFile.h"
#include "recorder/AviReader.h"
#include "recorder/RecordingSession.h"
#include "tests/unit/RecorderTestSupport.h"

using namespace recorder;

namespace {

struct Format {
  const char* name;
  uint32_t compression;
  uint16_t bitCount;
  int32_t height;
  bool sound;
  SoundFormat soundFormat;
};

RecordingSetup setupOf(const Format& f) {
  RecordingSetup setup = rectest::yuy2Setup(false);
  setup.video.compression = f.compression;
  setup.video.bitCount = f.bitCount;
  setup.video.height = f.height;
  setup.video.imageSize = static_cast<uint32_t>(rectest::width * std::abs(f.height) * f.bitCount / 8);
  if (f.sound) setup.sound = f.soundFormat;
  return setup;
}

}  // namespace

// Four seconds at 25 frames a second with one frame in ten missing (filled by repeats), in parts of 256 KiB.
TEST(AviFfprobe, ReadsEveryFrameAndTheSoundOfEachFormat) {
  const Format formats[] = {
      {"YUY2, 16-bit stereo at 48 kHz", fourcc('Y', 'U', 'Y', '2'), 16, 48, true, {2, 48000, 16}},
      {"RGB24 bottom-up, 8-bit mono at 11025 Hz (odd chunks)", avi::rgbCompression, 24, 48, true, {1, 11025, 8}},
      {"UYVY, no sound", fourcc('U', 'Y', 'V', 'Y'), 16, 48, false, {}},
  };
  rectest::TemporaryFolder folder;
  auto disk = platform::systemRecordingDisk();
  for (const Format& f : formats) {
    const RecordingSetup setup = setupOf(f);
    SessionOptions options;
    options.limits.partBytes = 256 * 1024;
    RecordingSession session(*disk, setup, options, nullptr);
    const std::string path = folder.file("probe.avi");
    ASSERT_TRUE(session.start(path, 0, 0)) << f.name;
    const uint32_t frameSize = setup.video.imageSize;
    const uint32_t soundPerFrame = f.sound ? f.soundFormat.samplesPerSecond / 25 * f.soundFormat.blockAlign() : 0;
    std::vector<uint8_t> sound(soundPerFrame + 1, 0x40);
    for (uint32_t n = 0; n < 100; ++n) {
      const uint64_t time = n * 40000ull;
      // Sound in pieces of a frame and a byte, so chunks come odd and blocks come split.
      if (f.sound) session.sound(sound.data(), n % 2 ? soundPerFrame + 1 : soundPerFrame - 1, time + 40000);
      if (n % 10 != 3) {
        std::vector<uint8_t> frame = rectest::stampedFrame(n, frameSize);
        session.frame(frame.data(), frameSize, true, time);
      }
      session.tick(n * 40);
    }
    session.stop();
    ASSERT_EQ(session.end(), SessionEnd::stopped) << f.name;
    const SessionCounts& counts = session.counts();
    EXPECT_EQ(counts.framesInserted, 10u) << f.name;
    EXPECT_EQ(counts.framesWritten, 100u) << f.name;
    EXPECT_EQ(counts.soundBlocks, f.sound ? 4 * f.soundFormat.samplesPerSecond : 0) << f.name;

    const rectest::Probe probe = rectest::ffprobe(path);
    ASSERT_TRUE(probe.ran) << f.name << ": " << probe.errors;
    EXPECT_EQ(probe.errors, "") << f.name;
    const rectest::ProbedStream* video = probe.of("video");
    ASSERT_NE(video, nullptr) << f.name;
    EXPECT_EQ(video->headerFrames, static_cast<int64_t>(counts.framesWritten)) << f.name;
    EXPECT_EQ(video->packets, static_cast<int64_t>(counts.framesWritten - counts.framesInserted)) << f.name;
    EXPECT_NEAR(video->end, counts.framesWritten / 25.0, 1e-6) << f.name;
    const rectest::ProbedStream* audio = probe.of("audio");
    ASSERT_EQ(audio != nullptr, f.sound) << f.name;
    if (audio) {
      EXPECT_NEAR(audio->end, static_cast<double>(counts.soundBlocks) / f.soundFormat.samplesPerSecond, 1e-6)
          << f.name;
      EXPECT_LT(std::abs(audio->end - video->end), 0.04) << f.name << ": picture and sound end together";
    }

    // The program's own reader reads the same.
    auto file = disk->open(path.c_str());
    ASSERT_TRUE(file);
    FileSource source(*file);
    AviReader reader;
    ASSERT_TRUE(reader.open(source)) << f.name;
    EXPECT_EQ(reader.indexKind(), IndexKind::superIndex);
    EXPECT_EQ(reader.frameCount(), counts.framesWritten) << f.name;
    EXPECT_EQ(reader.soundBlocks(), counts.soundBlocks) << f.name;
    EXPECT_GT(reader.riffParts(), 2u) << f.name;
  }
}

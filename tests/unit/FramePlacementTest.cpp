// AV sync: where a frame goes against the sound's clock, and ten minutes of a capture whose driver skips
// frames or sends one twice while its sound clock runs a little fast or slow, which end in step.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "recorder/AviReader.h"
#include "recorder/FramePlacement.h"
#include "recorder/RecordingSession.h"
#include "tests/support/FakeRecordingDisk.h"
#include "tests/unit/RecorderTestSupport.h"

using namespace recorder;

TEST(FramePlacement, FramesTakeTheirPlaceOnTheClock) {
  constexpr FrameRate pal{25, 1}, ntsc{30000, 1001};
  const struct {
    const char* what;
    int64_t clock;  // microseconds
    uint64_t next;
    FrameRate rate;
    uint32_t repeats;
    bool leaveOut;
  } cases[] = {
      {"on time", 400000, 10, pal, 0, false},
      {"29 ms late: jitter", 429000, 10, pal, 0, false},
      {"30 ms late: three quarters of a frame", 430000, 10, pal, 1, false},
      {"one frame missing", 440000, 10, pal, 1, false},
      {"59 ms late", 459000, 10, pal, 1, false},
      {"60 ms late: one and a half", 460000, 10, pal, 2, false},
      {"three frames missing", 520000, 10, pal, 3, false},
      {"29 ms early: jitter", 371000, 10, pal, 0, false},
      {"30 ms early", 370000, 10, pal, 0, true},
      {"came twice", 360000, 10, pal, 0, true},
      {"the first frame", 0, 0, pal, 0, false},
      {"before the sound started", -20000, 0, pal, 0, false},
      {"NTSC on time", 33366666, 1000, ntsc, 0, false},
      {"NTSC one missing", 33400033, 1000, ntsc, 1, false},
      {"NTSC after ten days", 864000000000ll, 25894106, ntsc, 0, false},
      {"NTSC after ten days, came twice", 864000000000ll, 25894107, ntsc, 0, true},
  };
  for (const auto& c : cases) {
    const Placement placement = placeFrame(c.clock, c.next, c.rate);
    EXPECT_EQ(placement.repeats, c.repeats) << c.what;
    EXPECT_EQ(placement.leaveOut, c.leaveOut) << c.what;
  }
}

TEST(FramePlacement, SoundClockCountsBlocksAndTheTimeSinceTheLast) {
  SoundClock clock(5000000, 48000);
  EXPECT_EQ(clock.at(5040000), 40000) << "before any sound: the capture's time since the start";
  clock.sound(4800, 5120000);  // 100 ms of sound, its last block at 5.12 s
  EXPECT_EQ(clock.at(5120000), 100000);
  EXPECT_EQ(clock.at(5130000), 110000);
  EXPECT_EQ(clock.at(5110000), 90000) << "a frame taken before the sound that came first";
  clock.sound(48001, 6120000);
  EXPECT_EQ(clock.at(6120000), 1100020);
}

namespace {

struct Capture {
  const char* what;
  bool sound;
  double soundClock;     // the card's sound clock against the frames'
  uint32_t skipEvery;    // a frame in this many is not delivered
  uint32_t twiceEvery;   // a frame in this many comes twice
  bool avSync;
};

struct Outcome {
  SessionCounts counts;
  double pictureSeconds = 0, soundSeconds = 0;
  std::vector<uint8_t> file;
};

constexpr uint32_t sampleRate = 11025;

// Ten minutes at 25 frames a second: frames with a few milliseconds of jitter, sound every 50 ms on the
// card's own clock, all of it in capture order.
Outcome capture(const Capture& c, const std::string& path) {
  fake::MemoryDisk disk;
  RecordingSetup setup = rectest::yuy2Setup(false);
  setup.video.width = 8;
  setup.video.height = 4;
  setup.video.imageSize = 64;
  if (c.sound) setup.sound = SoundFormat{1, sampleRate, 8};
  SessionOptions options;
  options.avSync = c.avSync;
  RecordingSession session(disk, setup, options, nullptr);
  EXPECT_TRUE(session.start(path, 1000000, 0));
  std::mt19937 random(1);
  std::vector<uint8_t> frame(64, 0x55), sound(sampleRate, 0x80);
  const uint64_t tenMinutes = 600000000;
  double samplesOwed = 0;
  uint64_t nextSound = 50000;
  uint32_t n = 0;
  for (uint64_t frameTime = 0; frameTime < tenMinutes; frameTime += 40000, ++n) {
    while (c.sound && nextSound <= frameTime) {
      samplesOwed += sampleRate * 0.05 * c.soundClock;
      const uint32_t samples = static_cast<uint32_t>(samplesOwed);
      samplesOwed -= samples;
      session.sound(sound.data(), samples, 1000000 + nextSound);
      nextSound += 50000;
    }
    const uint64_t taken = 1000000 + frameTime + random() % 6000 - 3000;
    if (c.skipEvery && n % c.skipEvery == c.skipEvery - 1) continue;
    session.frame(frame.data(), 64, true, taken);
    if (c.twiceEvery && n % c.twiceEvery == c.twiceEvery - 1) session.frame(frame.data(), 64, true, taken);
    session.tick(frameTime / 1000);
  }
  session.stop();
  EXPECT_EQ(session.end(), SessionEnd::stopped) << c.what;
  Outcome outcome;
  outcome.counts = session.counts();
  const std::vector<uint8_t> bytes = disk.file(path);
  MemorySource source(bytes);
  AviReader reader;
  EXPECT_TRUE(reader.open(source)) << c.what;
  outcome.pictureSeconds = reader.frameCount() / 25.0;
  outcome.soundSeconds = static_cast<double>(reader.soundBlocks()) / sampleRate;
  outcome.file = bytes;
  return outcome;
}

}  // namespace

TEST(FramePlacement, TenMinutesEndInStep) {
  const struct {
    Capture capture;
    uint32_t inserted, leftOut;  // about
  } cases[] = {
      {{"a frame in 100 skipped, sound 0.1 % fast", true, 1.001, 100, 0, true}, 150 + 15, 0},
      {{"a frame in 250 twice, sound 0.1 % slow", true, 0.999, 0, 250, true}, 0, 60 + 15},
      {{"no sound: the capture's clock, a frame in 100 skipped", false, 1, 100, 0, true}, 150, 0},
  };
  for (const auto& c : cases) {
    const Outcome outcome = capture(c.capture, "sync.avi");
    const SessionCounts& counts = outcome.counts;
    EXPECT_NEAR(static_cast<double>(counts.framesInserted), c.inserted, 3) << c.capture.what;
    EXPECT_NEAR(static_cast<double>(counts.framesLeftOut), c.leftOut, 3) << c.capture.what;
    EXPECT_EQ(counts.framesWritten, counts.framesReceived + counts.framesInserted - counts.framesLeftOut);
    if (c.capture.sound) {
      EXPECT_LT(std::abs(outcome.pictureSeconds - outcome.soundSeconds), 0.04) << c.capture.what;
      EXPECT_NEAR(outcome.soundSeconds, 600 * c.capture.soundClock, 0.1) << c.capture.what;
    } else {
      EXPECT_NEAR(outcome.pictureSeconds, 600, 0.04) << c.capture.what;
    }
    if (&c == &cases[0]) {
      // As ffprobe measures it from the file.
      rectest::TemporaryFolder folder;
      rectest::writeBytes(folder.file("sync.avi"), outcome.file);
      const rectest::Probe probe = rectest::ffprobe(folder.file("sync.avi"));
      ASSERT_TRUE(probe.of("video") && probe.of("audio")) << probe.errors;
      EXPECT_LT(std::abs(probe.of("video")->end - probe.of("audio")->end), 0.04);
      EXPECT_NEAR(probe.of("audio")->end, outcome.soundSeconds, 0.001);
    }
  }
}

// Without AV sync the frames go in as they come: the same capture drifts apart by the skipped frames and
// the sound clock's 0.6 s.
TEST(FramePlacement, WithoutSyncFramesGoInAsTheyCome) {
  const Outcome outcome = capture({"no sync", true, 1.001, 100, 0, false}, "plain.avi");
  EXPECT_EQ(outcome.counts.framesInserted, 0u);
  EXPECT_EQ(outcome.counts.framesLeftOut, 0u);
  EXPECT_EQ(outcome.counts.framesWritten, 15000u - 150u);
  EXPECT_NEAR(outcome.soundSeconds - outcome.pictureSeconds, 6.0 + 0.6, 0.1);
}

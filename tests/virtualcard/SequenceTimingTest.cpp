// When the card's frames and sound come in a capture sequence: the frames a late reader still gets from
// the card's buffers, the frames it was told to skip, the fast clock and the sound's own clock.
#include <gtest/gtest.h>

#include "virtualcard/core/SequenceTiming.h"

namespace {

struct HeldCase {
  const char* name;
  uint32_t buffers;
  uint32_t next;       // the first frame the reader has not had
  int64_t elapsedUs;   // real time since the start
  double clock;
  uint32_t expected;   // the frame it gets next
};

class HeldFrame : public testing::TestWithParam<HeldCase> {};

}  // namespace

TEST_P(HeldFrame, ALateReaderGetsTheOldestFrameTheBuffersStillHold) {
  const HeldCase& c = GetParam();
  vc::SequenceTiming timing;
  timing.buffers = c.buffers;
  timing.clock = c.clock;
  EXPECT_EQ(vc::firstHeldFrame(timing, c.next, c.elapsedUs), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lateness, HeldFrame,
    testing::Values(HeldCase{"OnTime", 4, 3, 120000, 1, 3},             // frame 3 is due now
                    HeldCase{"Early", 4, 3, 50000, 1, 3},               // not due yet: it waits for it
                    HeldCase{"BeforeTheStart", 1, 0, -5, 1, 0},
                    HeldCase{"LateWithinTheBuffers", 4, 3, 240000, 1, 3},  // 3 to 6 are held
                    HeldCase{"LateBeyondThem", 4, 3, 400000, 1, 7},        // 10 due: 7 to 10 held, 3 to 6 lost
                    HeldCase{"OneBufferLosesEveryLateFrame", 1, 3, 200000, 1, 5},
                    HeldCase{"NoBuffersCountAsOne", 0, 3, 200000, 1, 5},
                    HeldCase{"FastClock", 1, 0, 50000, 8, 10}),             // 400 ms of the clock in 50 real
    [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

TEST(SequenceTiming, FramesAreDueAtTheClocksPeriodAndTimedInItsMilliseconds) {
  vc::SequenceTiming timing;
  timing.microSecondsPerFrame = 40000;
  EXPECT_EQ(vc::frameDueMicroseconds(timing, 0), 0);
  EXPECT_EQ(vc::frameDueMicroseconds(timing, 25), 1000000);
  EXPECT_EQ(vc::frameTimeMilliseconds(timing, 25), 1000u);
  timing.clock = 8;
  EXPECT_EQ(vc::frameDueMicroseconds(timing, 25), 125000);  // an eighth of the real time
  EXPECT_EQ(vc::frameTimeMilliseconds(timing, 25), 1000u);  // the same time of the sequence
  timing.microSecondsPerFrame = 33367;                      // 29.97 frames a second
  EXPECT_EQ(vc::frameTimeMilliseconds(timing, 3), 100u);
  timing.microSecondsPerFrame = 40000;
  EXPECT_EQ(vc::frameTimeMilliseconds(timing, 25 * 86400), 86400000u);  // a day on
}

TEST(SequenceTiming, SkipsOneFrameInNAndNeverTheFirst) {
  vc::SequenceTiming timing;
  const struct {
    uint32_t every, index;
    bool skipped;
  } cases[] = {{0, 9, false}, {1, 0, false}, {1, 5, false}, {10, 0, false}, {10, 8, false},
               {10, 9, true}, {10, 19, true}, {10, 20, false}, {100, 99, true}, {100, 100, false}};
  for (const auto& c : cases) {
    timing.skipEvery = c.every;
    EXPECT_EQ(vc::frameSkipped(timing, c.index), c.skipped) << c.every << " " << c.index;
  }
}

TEST(SequenceTiming, TheSoundCoversTheFramesAtItsOwnClock) {
  vc::SequenceTiming timing;
  timing.microSecondsPerFrame = 40000;
  const struct {
    double soundClock;
    uint32_t rate, frames;
    uint64_t samples;
  } cases[] = {{1, 44100, 0, 0},         {1, 44100, 1, 1764},      {1, 44100, 25, 44100},
               {1, 11025, 3, 1323},      {1.001, 48000, 15000, 28828800},  // ten minutes, 0.1 % fast: 0.6 s more
               {0.999, 48000, 15000, 28771200}, {1, 48000, 0xFFFFFFFFu, 8246337206400ull}};
  for (const auto& c : cases) {
    timing.soundClock = c.soundClock;
    EXPECT_EQ(vc::soundSamplesBy(timing, c.rate, c.frames), c.samples) << c.soundClock << " " << c.frames;
  }
}

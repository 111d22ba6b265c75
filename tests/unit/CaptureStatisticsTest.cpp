#include "capture/CaptureStatistics.h"

#include <gtest/gtest.h>

using namespace capture;

namespace {
constexpr uint64_t MiB = 1ull << 20;
constexpr uint64_t GiB = 1ull << 30;
}  // namespace

TEST(CaptureStatistics, IdleShowsOnlyTheFreeMegabytes) {
  CaptureStatistics s;
  StatisticsTexts t = refreshStatistics(s, 1000, 10 * GiB, RecordingPhase::idle);
  EXPECT_STREQ(t.fileSize.chars, "10240 Mb free");
  EXPECT_STREQ(t.current.chars, "");
  EXPECT_STREQ(t.average.chars, "");
  EXPECT_EQ(s.lastTick, 1000u);
  EXPECT_EQ(s.lastFree, 10 * GiB);
}

// Neither a refresh long before the recording nor none at all since the program started (0 bytes at tick
// 0) is what the first rate counts from: the recording's own start is.
TEST(CaptureStatistics, FirstRefreshOfARecordingMeasuresFromItsStart) {
  for (bool earlierRefresh : {false, true}) {
    CaptureStatistics s;
    if (earlierRefresh) refreshStatistics(s, 0, 12 * GiB, RecordingPhase::idle);
    startStatistics(s, 60000, 10 * GiB);
    StatisticsTexts t = refreshStatistics(s, 61000, 10 * GiB - MiB, RecordingPhase::recording);
    EXPECT_STREQ(t.current.chars, "1048 kb/s  -  2 h 46 m 39 s left") << earlierRefresh;
    EXPECT_STREQ(t.average.chars, "1048 kb/s  -  2 h 46 m 39 s left") << earlierRefresh;
    EXPECT_STREQ(t.fileSize.chars, "1 / 10239 Mb") << earlierRefresh;

    // The next one counts from this one; the average from the start.
    t = refreshStatistics(s, 62000, 10 * GiB - 3 * MiB, RecordingPhase::recording);
    EXPECT_STREQ(t.current.chars, "2097 kb/s  -  1 h 23 m 18 s left");
    EXPECT_STREQ(t.average.chars, "1572 kb/s  -  1 h 51 m 04 s left");
    EXPECT_STREQ(t.fileSize.chars, "3 / 10237 Mb");
  }
}

// A refresh too soon after the previous one (the page's own, or the driver's last reports at the stop)
// shows no current rate and leaves the interval open, so the next one measures over the whole of it.
TEST(CaptureStatistics, IntervalTooShortGivesNoRate) {
  struct Case {
    uint32_t sinceLast;
    const char* current;
  } cases[] = {{0, ""},
               {1, ""},
               {shortestRateInterval - 1, ""},
               {shortestRateInterval, "4194 kb/s  -  0 h 04 m 07 s left"}};
  for (const Case& c : cases) {
    CaptureStatistics s;
    startStatistics(s, 1000, GiB);
    refreshStatistics(s, 3000, GiB - 8 * MiB, RecordingPhase::recording);
    // 2 MiB within the interval.
    StatisticsTexts t = refreshStatistics(s, 3000 + c.sinceLast, GiB - 10 * MiB, RecordingPhase::recording);
    EXPECT_STREQ(t.current.chars, c.current) << c.sinceLast;
    EXPECT_STREQ(t.fileSize.chars, "10 / 1014 Mb") << c.sinceLast;
    EXPECT_NE(t.average.chars[0], '\0') << c.sinceLast;
    EXPECT_EQ(s.lastTick, c.sinceLast < shortestRateInterval ? 3000u : 3000 + c.sinceLast) << c.sinceLast;
  }
  CaptureStatistics s;
  startStatistics(s, 1000, GiB);
  refreshStatistics(s, 3000, GiB - 8 * MiB, RecordingPhase::recording);
  refreshStatistics(s, 3100, GiB - 9 * MiB, RecordingPhase::recording);
  StatisticsTexts t = refreshStatistics(s, 4000, GiB - 10 * MiB, RecordingPhase::recording);
  EXPECT_STREQ(t.current.chars, "2097 kb/s  -  0 h 08 m 15 s left");  // 2 MiB over 1000 ms

  // Right after the start there is no average yet either.
  CaptureStatistics fresh;
  startStatistics(fresh, 1000, GiB);
  t = refreshStatistics(fresh, 1000 + shortestRateInterval - 1, GiB - MiB, RecordingPhase::recording);
  EXPECT_STREQ(t.current.chars, "");
  EXPECT_STREQ(t.average.chars, "");
  EXPECT_STREQ(t.fileSize.chars, "1 / 1023 Mb");
}

// The refresh at the end shows what the recording wrote and its average, however soon it follows the last.
TEST(CaptureStatistics, EndedRecordingShowsItsTotalAndAverageOnly) {
  CaptureStatistics s;
  startStatistics(s, 0, GiB);
  refreshStatistics(s, 4000, GiB - 4 * MiB, RecordingPhase::recording);
  StatisticsTexts t = refreshStatistics(s, 4001, GiB - 6 * MiB, RecordingPhase::ended);
  EXPECT_STREQ(t.current.chars, "");
  EXPECT_STREQ(t.average.chars, "1572 kb/s  -  0 h 11 m 02 s left");
  EXPECT_STREQ(t.fileSize.chars, "6 / 1018 Mb");
}

TEST(CaptureStatistics, WrappingMillisecondCounterAndGrowingFreeSpace) {
  CaptureStatistics s;
  startStatistics(s, 0xFFFFFF00u, 3 * GiB);
  // 512 ms later across the wrap, 512 KiB written.
  StatisticsTexts t = refreshStatistics(s, 0x100u, 3 * GiB - 512 * 1024, RecordingPhase::recording);
  EXPECT_STREQ(t.current.chars, "1024 kb/s  -  0 h 51 m 11 s left");
  EXPECT_STREQ(t.average.chars, "1024 kb/s  -  0 h 51 m 11 s left");
  EXPECT_EQ(s.lastTick, 0x100u);
  // Space freed by another program is no writing: no wrapped amount, no wild rate.
  t = refreshStatistics(s, 0x400u, 3 * GiB + GiB, RecordingPhase::recording);
  EXPECT_STREQ(t.fileSize.chars, "0 / 4096 Mb");
  EXPECT_STREQ(t.current.chars, "0 kb/s  -  0 h 00 m 00 s left");
  EXPECT_STREQ(t.average.chars, "0 kb/s  -  0 h 00 m 00 s left");
}

TEST(CaptureStatistics, StatusCadenceFollowsTheFrameRateOrTheControllersRate) {
  CaptureStatistics s;  // counting starts at 1
  int due = 0;
  for (int i = 0; i < 75; ++i) due += countStatusMessage(s, 25, 25);
  EXPECT_EQ(due, 3);  // the 25th, 50th and 75th
  EXPECT_EQ(s.statusCount, 76u);

  CaptureStatistics z;
  due = 0;
  for (int i = 0; i < 60; ++i) due += countStatusMessage(z, 0, 30);
  EXPECT_EQ(due, 2);  // a frame rate of 0 takes the controller's 30
}

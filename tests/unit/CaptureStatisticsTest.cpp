#include "capture/CaptureStatistics.h"

#include <gtest/gtest.h>

using namespace capture;

namespace {
constexpr uint64_t MiB = 1ull << 20;
constexpr uint64_t GiB = 1ull << 30;
}  // namespace

TEST(CaptureStatistics, IdleShowsOnlyTheFreeMegabytes) {
  CaptureStatistics s;
  StatisticsTexts t = refreshStatistics(s, 1000, 10 * GiB, false);
  EXPECT_STREQ(t.fileSize.chars, "10240 Mb free");
  EXPECT_STREQ(t.current.chars, "");
  EXPECT_STREQ(t.average.chars, "");
  EXPECT_EQ(s.lastTick, 1000u);
  EXPECT_EQ(s.lastFree, 10 * GiB);
}

TEST(CaptureStatistics, RatesAndTimeLeftDuringARecording) {
  CaptureStatistics s;
  refreshStatistics(s, 0, 10 * GiB, false);
  startStatistics(s, 1000, 10 * GiB);
  // 1 MiB in the 1000 ms since the start; the current rate counts from the refresh before it, 2000 ms ago.
  StatisticsTexts t = refreshStatistics(s, 2000, 10 * GiB - MiB, true);
  EXPECT_STREQ(t.current.chars, "524 kb/s  -  5 h 33 m 18 s left");
  EXPECT_STREQ(t.average.chars, "1048 kb/s  -  2 h 46 m 39 s left");
  EXPECT_STREQ(t.fileSize.chars, "1 / 10239 Mb");
}

TEST(CaptureStatistics, NoTimePassedGivesZeroRateNotADivisionByZero) {
  CaptureStatistics s;
  startStatistics(s, 500, 4 * GiB);
  refreshStatistics(s, 500, 4 * GiB - 10 * MiB, true);
  StatisticsTexts t = refreshStatistics(s, 500, 4 * GiB - 20 * MiB, true);
  EXPECT_STREQ(t.current.chars, "0 kb/s  -  0 h 00 m 00 s left");
  EXPECT_STREQ(t.average.chars, "0 kb/s  -  0 h 00 m 00 s left");
  EXPECT_STREQ(t.fileSize.chars, "20 / 4076 Mb");
}

TEST(CaptureStatistics, FirstRefreshSinceProgramStartMeasuresFromZero) {
  CaptureStatistics s;  // lastFree 0 at tick 0
  startStatistics(s, 100, 2 * GiB);
  StatisticsTexts t = refreshStatistics(s, 200, 2 * GiB - MiB, true);
  // 0 - free wraps to a huge written amount, of which the rate keeps the low 32 bits.
  EXPECT_STREQ(t.current.chars, "3864002 kb/s  -  0 h 00 m 00 s left");
  EXPECT_STREQ(t.average.chars, "10485 kb/s  -  0 h 03 m 19 s left");
}

TEST(CaptureStatistics, WrappingMillisecondCounterAndGrowingFreeSpace) {
  CaptureStatistics s;
  s.lastTick = 0xFFFFFF00u;
  s.lastFree = 3 * GiB;
  startStatistics(s, 0xFFFFFF00u, 3 * GiB);
  // 512 ms later across the wrap, 512 KiB written.
  StatisticsTexts t = refreshStatistics(s, 0x100u, 3 * GiB - 512 * 1024, true);
  EXPECT_STREQ(t.current.chars, "1024 kb/s  -  0 h 51 m 11 s left");
  EXPECT_EQ(s.lastTick, 0x100u);
  // Space freed by another program makes the written amount wrap; nothing traps on it.
  t = refreshStatistics(s, 0x300u, 3 * GiB + GiB, true);
  EXPECT_STREQ(t.fileSize.chars, "17592186043392 / 4096 Mb");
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

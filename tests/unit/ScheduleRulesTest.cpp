#include "schedule/ScheduleRules.h"

#include <gtest/gtest.h>

using schedule::Verdict;

namespace {

uint64_t at(int year, int month, int day, int hour, int minute, int second = 0) {
  uint64_t t;
  EXPECT_TRUE(schedule::fileTimeFromLocal({year, month, 0, day, hour, minute, second, 0}, t));
  return t;
}

}  // namespace

TEST(ScheduleTime, FileTimesCountFrom1601) {
  EXPECT_EQ(at(1601, 1, 1, 0, 0), 0u);
  // 2000-01-01 00:00 is 125911584000000000 as the platform counts it.
  EXPECT_EQ(at(2000, 1, 1, 0, 0), 125911584000000000ull);
  EXPECT_EQ(at(2024, 2, 29, 23, 59, 59) + 10000000ull, at(2024, 3, 1, 0, 0));
}

TEST(ScheduleTime, RoundTripsThroughTheCalendar) {
  for (uint64_t t : {at(1601, 1, 1, 0, 0), at(1999, 12, 31, 23, 59, 59), at(2026, 12, 22, 20, 5),
                     at(2100, 3, 1, 12, 0), at(2400, 2, 29, 6, 30)}) {
    platform::LocalTime back = schedule::localFromFileTime(t);
    uint64_t again;
    ASSERT_TRUE(schedule::fileTimeFromLocal(back, again));
    EXPECT_EQ(again, t);
  }
  EXPECT_EQ(schedule::localFromFileTime(at(2026, 12, 22, 0, 0)).dayOfWeek, 2);  // a Tuesday
}

TEST(ScheduleTime, InvalidFieldsAreRefused) {
  uint64_t t = 1;
  EXPECT_FALSE(schedule::fileTimeFromLocal({2023, 2, 0, 29, 0, 0, 0, 0}, t));
  EXPECT_EQ(t, 0u);
  EXPECT_FALSE(schedule::fileTimeFromLocal({1600, 12, 0, 31, 0, 0, 0, 0}, t));
  EXPECT_FALSE(schedule::fileTimeFromLocal({2026, 13, 0, 1, 0, 0, 0, 0}, t));
  EXPECT_FALSE(schedule::fileTimeFromLocal({2026, 1, 0, 1, 24, 0, 0, 0}, t));
}

TEST(ScheduleTime, WholeMinutesDropSecondsAndMilliseconds) {
  EXPECT_EQ(schedule::wholeMinutes({2026, 12, 2, 22, 14, 30, 59, 999}), at(2026, 12, 22, 14, 30));
}

TEST(ScheduleCheck, VerdictsInTheirOrder) {
  const uint64_t now = at(2026, 12, 22, 14, 30);
  const uint64_t tomorrow8pm = at(2026, 12, 23, 20, 0);
  struct Case {
    uint64_t start, end;
    Verdict verdict;
  } cases[] = {
      {tomorrow8pm, at(2026, 12, 23, 22, 0), Verdict::valid},
      {tomorrow8pm, at(2026, 12, 23, 23, 0), Verdict::valid},          // exactly 180 minutes
      {tomorrow8pm, at(2026, 12, 23, 23, 1), Verdict::validButLong},   // 181
      {tomorrow8pm, tomorrow8pm, Verdict::endNotAfterStart},
      {tomorrow8pm, at(2026, 12, 23, 19, 0), Verdict::endNotAfterStart},
      {now, at(2026, 12, 22, 15, 0), Verdict::startNotInFuture},       // the current minute
      {at(2026, 12, 21, 10, 0), at(2026, 12, 21, 9, 0), Verdict::startNotInFuture},
      {0, 0, Verdict::startNotInFuture},                               // no stored times
  };
  for (const Case& c : cases) {
    EXPECT_EQ(schedule::check(c.start, c.end, now, schedule::durationFromTimes(c.start, c.end)), c.verdict);
  }
}

TEST(ScheduleCheck, TextsAndActivation) {
  EXPECT_STREQ(schedule::verdictText(Verdict::valid), "Program is valid");
  EXPECT_STREQ(schedule::verdictText(Verdict::validButLong), "Warning : Capture duration > 3 hours !");
  EXPECT_STREQ(schedule::verdictText(Verdict::startNotInFuture), "Invalid program : Start time <= Current time !");
  EXPECT_STREQ(schedule::verdictText(Verdict::endNotAfterStart), "Invalid program : Start time >= End time!");
  EXPECT_TRUE(schedule::allowsActivation(Verdict::validButLong));
  EXPECT_FALSE(schedule::allowsActivation(Verdict::endNotAfterStart));
}

TEST(ScheduleDuration, BothDirections) {
  const uint64_t start = at(2026, 12, 23, 20, 0);
  EXPECT_EQ(schedule::durationFromTimes(start, at(2026, 12, 23, 22, 0)), 120);
  EXPECT_EQ(schedule::durationFromTimes(start, at(2026, 12, 23, 19, 0)), -60);
  EXPECT_EQ(schedule::endFromDuration(start, 90), at(2026, 12, 23, 21, 30));
  EXPECT_EQ(schedule::endFromDuration(start, 0), start);
}

TEST(ScheduleDuration, FieldShowsNoNegativeAndNoWrappedCount) {
  const uint64_t start = at(2026, 12, 23, 20, 0);
  const struct {
    uint64_t end;
    int32_t shown;
  } cases[] = {
      {at(2026, 12, 23, 22, 0), 120},
      {at(2026, 12, 23, 19, 0), 0},
      {at(9999, 12, 31, 23, 59), INT32_MAX},  // the pickers' last day: about 4.2e9 minutes away
  };
  for (const auto& c : cases) EXPECT_EQ(schedule::durationShown(schedule::durationFromTimes(start, c.end)), c.shown);
}

// A recording that does not start is tried until the end time and never after it; at the end the
// programme ends either way: a running recording (the scheduled one or one started by hand) is stopped,
// and without one the programme ends unrecorded instead of being tried for ever.
TEST(SchedulePoll, StartTriedOnlyWithinTheProgrammeAndEndAlwaysComes) {
  using schedule::EndAction;
  const uint64_t start = 100 * schedule::fileTimeMinute, end = 160 * schedule::fileTimeMinute;
  struct Case {
    bool recording;
    uint64_t now;
    bool start;
    EndAction end;
  } cases[] = {
      {false, start - 1, false, EndAction::none},
      {false, start, true, EndAction::none},
      {false, end - 1, true, EndAction::none},
      {true, end - 1, false, EndAction::none},
      {true, end, false, EndAction::stopRecording},
      {false, end, false, EndAction::endUnrecorded},
      {false, end + 5 * schedule::fileTimeMinute, false, EndAction::endUnrecorded},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(schedule::startDue(c.recording, c.now, start, end), c.start) << c.now << " " << c.recording;
    EXPECT_EQ(schedule::endDue(c.recording, c.now, end), c.end) << c.now << " " << c.recording;
  }
}

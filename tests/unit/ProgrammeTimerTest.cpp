// Record from the guide, the guide's marks of programmes with a timer, and the timers' clock.
#include "timers/ProgrammeTimer.h"

#include <gtest/gtest.h>

#include "tests/support/FakeSystem.h"
#include "tests/unit/TimerTestTimes.h"

using timer_test::at;
using timer_test::timer;
using namespace timers;

namespace {

TEST(ProgrammeTimer, RecordMakesAOnceTimerOverTheWholeProgramme) {
  const uint64_t second = 10000000ull;
  Timer t;
  ASSERT_TRUE(timerForProgramme("City Two", 2, at(2026, 12, 26, 20, 30) + 15 * second,
                                at(2026, 12, 26, 21, 59) + 30 * second, "News: Late", "D:\\Video\\Capture.avi", t));
  EXPECT_EQ(t.start, at(2026, 12, 26, 20, 30));
  EXPECT_EQ(t.end, at(2026, 12, 26, 22, 0));
  EXPECT_EQ(t.repeat, Repeat::once);
  EXPECT_EQ(t.file, "D:\\Video\\City Two 2026-12-26 2030 News_ Late.avi");
  EXPECT_EQ(t.state, TimerState::waiting);
  Timer untouched = t;
  EXPECT_FALSE(timerForProgramme("City Two", 2, at(2026, 12, 26, 23, 0), at(2026, 12, 26, 23, 0), "", "C:\\a.avi", t));
  EXPECT_FALSE(timerForProgramme("City Two", 2, at(2026, 12, 26, 23, 0), at(2026, 12, 28, 0, 0), "", "C:\\a.avi", t));
  EXPECT_EQ(t.file, untouched.file);
}

TEST(ProgrammeTimer, ProgrammesWithATimerAreFound) {
  std::vector<Timer> list = {
      timer("City Two", 2, Repeat::daily, at(2026, 12, 20, 20, 0), at(2026, 12, 20, 21, 0)),
      timer("Valley One", 1, Repeat::once, at(2026, 12, 26, 18, 0), at(2026, 12, 26, 19, 0)),
  };
  list[1].state = TimerState::done;
  const struct {
    const char* channel;
    uint64_t start, stop;
    int timer;
  } cases[] = {
      {"City Two", at(2026, 12, 26, 20, 30), at(2026, 12, 26, 22, 0), 0},   // a later day of the daily one
      {"city two ", at(2026, 12, 26, 19, 0), at(2026, 12, 26, 20, 0), -1},  // ends as the timer starts
      {"Valley One", at(2026, 12, 26, 18, 0), at(2026, 12, 26, 19, 0), -1},  // its timer is done
      {"Harbour", at(2026, 12, 26, 20, 0), at(2026, 12, 26, 21, 0), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(timerCovering(list, c.channel, c.start, c.stop), c.timer) << c.channel;
}

TEST(ProgrammeTimer, NowInWholeMinutes) {
  fake::reset();
  fake::setLocalTime({2026, 12, 6, 26, 20, 29, 59, 999});
  EXPECT_EQ(timerNow(), at(2026, 12, 26, 20, 29));
  fake::reset();
}

}  // namespace

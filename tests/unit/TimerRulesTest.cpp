// The timers' list rules: times from the dialog, refusals, occurrences, start-up and the runs of a timer.
#include "timers/TimerRules.h"

#include <gtest/gtest.h>

#include "tests/unit/TimerTestTimes.h"
#include "timers/Occurrences.h"
#include "timers/TimerChannel.h"
#include "timers/TimerText.h"

using timer_test::at;
using timer_test::timer;
using namespace timers;

namespace {

// 2026-12-26 is a Saturday.
const uint64_t now = at(2026, 12, 22, 14, 30);

TEST(TimerTimes, EndBeforeStartIsTheNextDay) {
  const struct {
    int start, end;
    bool made;
    uint64_t startAt, endAt;
  } cases[] = {
      {20 * 60 + 30, 22 * 60, true, at(2026, 12, 26, 20, 30), at(2026, 12, 26, 22, 0)},
      {23 * 60, 1 * 60, true, at(2026, 12, 26, 23, 0), at(2026, 12, 27, 1, 0)},
      {0, 23 * 60 + 59, true, at(2026, 12, 26, 0, 0), at(2026, 12, 26, 23, 59)},
      {20 * 60, 20 * 60, false, 0, 0},
      {-1, 60, false, 0, 0},
      {60, 24 * 60, false, 0, 0},
  };
  for (const auto& c : cases) {
    Timer t;
    EXPECT_EQ(setTimes(t, at(2026, 12, 26), c.start, c.end), c.made) << c.start << "-" << c.end;
    if (c.made) {
      EXPECT_EQ(t.start, c.startAt);
      EXPECT_EQ(t.end, c.endAt);
    }
  }
}

TEST(TimerOccurrences, RepeatsFromTheDateOnTheirDays) {
  const Timer once = timer("A", 1, Repeat::once, at(2026, 12, 26, 20, 30), at(2026, 12, 26, 22, 0));
  const Timer daily = timer("A", 1, Repeat::daily, at(2026, 12, 26, 23, 0), at(2026, 12, 27, 1, 0));
  const Timer weekdays = timer("A", 1, Repeat::mondayToFriday, at(2026, 12, 25, 20, 0), at(2026, 12, 25, 21, 0));
  const Timer weekly = timer("A", 1, Repeat::weekly, at(2026, 12, 26, 20, 0), at(2026, 12, 26, 21, 0));
  const struct {
    const Timer* timer;
    uint64_t after;
    bool found;
    uint64_t start;
  } cases[] = {
      {&once, at(2026, 12, 26, 21, 59), true, at(2026, 12, 26, 20, 30)},   // running still
      {&once, at(2026, 12, 26, 22, 0), false, 0},
      {&daily, at(2026, 12, 27, 0, 30), true, at(2026, 12, 26, 23, 0)},    // across midnight
      {&daily, at(2026, 12, 27, 1, 0), true, at(2026, 12, 27, 23, 0)},
      {&daily, at(2027, 3, 1, 12, 0), true, at(2027, 3, 1, 23, 0)},
      {&weekdays, at(2026, 12, 25, 21, 0), true, at(2026, 12, 28, 20, 0)}, // Friday to Monday
      {&weekdays, at(2026, 12, 29, 6, 0), true, at(2026, 12, 29, 20, 0)},
      {&weekly, at(2026, 12, 26, 21, 0), true, at(2027, 1, 2, 20, 0)},
      {&weekly, at(2026, 12, 20), true, at(2026, 12, 26, 20, 0)},          // before its date
  };
  for (const auto& c : cases) {
    Occurrence o;
    ASSERT_EQ(occurrenceEndingAfter(*c.timer, c.after, o), c.found) << repeatName(c.timer->repeat);
    if (!c.found) continue;
    EXPECT_EQ(o.start, c.start) << repeatName(c.timer->repeat);
    EXPECT_EQ(o.end - o.start, c.timer->end - c.timer->start);
  }
}

TEST(TimerOccurrences, MovingOnCarriesTheDateInTheFileName) {
  Timer t = timer("City Two", 2, Repeat::daily, at(2026, 12, 26, 20, 30), at(2026, 12, 26, 22, 0),
                  "D:\\2026-12-26 2030\\City Two 2026-12-26 2030 News.avi");
  moveTo(t, {at(2026, 12, 27, 20, 30), at(2026, 12, 27, 22, 0)});
  EXPECT_EQ(t.file, "D:\\2026-12-26 2030\\City Two 2026-12-27 2030 News.avi");  // the folder stays
  Timer own = timer("City Two", 2, Repeat::daily, at(2026, 12, 26, 20, 30), at(2026, 12, 26, 22, 0), "D:\\news.avi");
  moveTo(own, {at(2026, 12, 27, 20, 30), at(2026, 12, 27, 22, 0)});
  EXPECT_EQ(own.file, "D:\\news.avi");
  EXPECT_EQ(own.start, at(2026, 12, 27, 20, 30));
}

TEST(TimerCheck, RefusesPassedTimesAndOverlapsNamingTheOther) {
  const std::vector<Timer> list = {
      timer("City Two", 2, Repeat::once, at(2026, 12, 26, 20, 30), at(2026, 12, 26, 22, 0)),
      timer("Valley One", 1, Repeat::mondayToFriday, at(2026, 12, 28, 7, 0), at(2026, 12, 28, 7, 30)),
      timer("Harbour", 3, Repeat::once, at(2026, 12, 24, 10, 0), at(2026, 12, 24, 11, 0)),
  };
  std::vector<Timer> withDone = list;
  withDone[2].state = TimerState::done;
  const struct {
    Timer timer;
    const std::vector<Timer>* list;
    int replacing;
    const char* message;
  } cases[] = {
      {timer("B", 4, Repeat::once, at(2026, 12, 26, 22, 0), at(2026, 12, 26, 23, 0)), &list, -1, ""},  // adjacent
      {timer("B", 4, Repeat::once, at(2026, 12, 26, 21, 0), at(2026, 12, 26, 23, 0)), &list, -1,
       "The timer overlaps the timer of 2 - City Two on 2026-12-26 from 20:30 to 22:00."},
      {timer("B", 4, Repeat::once, at(2026, 12, 26, 21, 0), at(2026, 12, 26, 23, 0)), &list, 0, ""},  // its own edit
      {timer("B", 4, Repeat::once, at(2026, 12, 22, 14, 0), at(2026, 12, 22, 14, 30)), &list, -1,
       "The timer's time has passed."},
      {timer("B", 4, Repeat::once, at(2026, 12, 22, 14, 0), at(2026, 12, 22, 15, 0)), &list, -1, ""},  // running now
      // A daily timer meets the weekday timer's first Monday, and a Sunday one meets nothing.
      {timer("B", 4, Repeat::daily, at(2026, 12, 23, 7, 15), at(2026, 12, 23, 7, 45)), &list, -1,
       "The timer overlaps the timer of 1 - Valley One (Monday to Friday) on 2026-12-28 from 07:00 to 07:30."},
      {timer("B", 4, Repeat::weekly, at(2026, 12, 27, 7, 15), at(2026, 12, 27, 7, 45)), &list, -1, ""},
      // Across midnight into the weekday timer's Monday morning.
      {timer("B", 4, Repeat::weekly, at(2027, 1, 3, 23, 0), at(2027, 1, 4, 7, 10)), &list, -1,
       "The timer overlaps the timer of 1 - Valley One (Monday to Friday) on 2027-01-04 from 07:00 to 07:30."},
      {timer("B", 4, Repeat::once, at(2026, 12, 24, 10, 30), at(2026, 12, 24, 12, 0)), &withDone, -1, ""},
      {timer("B", 4, Repeat::once, at(2026, 12, 26, 21, 0), at(2026, 12, 26, 23, 0), ""), &list, -1,
       "The timer has no file."},
      {timer("B", 4, Repeat::once, at(2026, 12, 26, 21, 0), at(2026, 12, 26, 23, 0), "D:\\tv\\com2.avi"), &list, -1,
       "The timer's file is the Windows device COM2, not a file."},
  };
  for (const auto& c : cases) {
    Timer t = c.timer;
    Check check = checkTimer(t, *c.list, c.replacing, now);
    EXPECT_EQ(check.message, c.message) << formatTimer(c.timer);
    EXPECT_EQ(check.accepted, check.message.empty());
  }
}

TEST(TimerCheck, RepeatingTimerStartsAtItsFirstOccurrenceAhead) {
  Timer passedToday = timer("B", 4, Repeat::daily, at(2026, 12, 22, 8, 0), at(2026, 12, 22, 9, 0));
  EXPECT_TRUE(checkTimer(passedToday, {}, -1, now).accepted);
  EXPECT_EQ(passedToday.start, at(2026, 12, 23, 8, 0));
  Timer onSaturday = timer("B", 4, Repeat::mondayToFriday, at(2026, 12, 26, 8, 0), at(2026, 12, 26, 9, 0));
  onSaturday.state = TimerState::missed;
  EXPECT_TRUE(checkTimer(onSaturday, {}, -1, now).accepted);
  EXPECT_EQ(onSaturday.start, at(2026, 12, 28, 8, 0));
  EXPECT_EQ(onSaturday.state, TimerState::waiting);
}

TEST(TimerStartup, PassedTimersAreMissedOrMovedAndRunningOnesStartAtOnce) {
  std::vector<Timer> list = {
      timer("A", 1, Repeat::once, at(2026, 12, 22, 10, 0), at(2026, 12, 22, 11, 0)),    // missed
      timer("A", 1, Repeat::once, at(2026, 12, 22, 14, 0), at(2026, 12, 22, 15, 0)),    // starts at once
      timer("A", 1, Repeat::daily, at(2026, 12, 20, 10, 0), at(2026, 12, 20, 11, 0)),   // moves to tomorrow
      timer("A", 1, Repeat::once, at(2026, 12, 22, 12, 0), at(2026, 12, 22, 13, 0)),    // cut by an end
      timer("A", 1, Repeat::once, at(2026, 12, 22, 14, 0), at(2026, 12, 22, 14, 45)),   // cut, end ahead
      timer("A", 1, Repeat::once, at(2026, 12, 21, 10, 0), at(2026, 12, 21, 11, 0)),    // done before
  };
  list[3].state = TimerState::recording;
  list[4].state = TimerState::recording;
  list[5].state = TimerState::done;
  EXPECT_TRUE(resumeAtStartup(list, now));
  EXPECT_EQ(stateText(list[0]), "Missed");
  EXPECT_EQ(stateText(list[1]), "Waiting");
  EXPECT_EQ(stateText(list[2]), "Waiting");
  EXPECT_EQ(list[2].start, at(2026, 12, 23, 10, 0));
  EXPECT_EQ(stateText(list[3]), "Failed: the program ended during the recording");
  EXPECT_EQ(stateText(list[4]), "Waiting");
  EXPECT_EQ(stateText(list[5]), "Done");
  EXPECT_EQ(timerToStart(list, now), 1);  // the earlier start of the two due
  EXPECT_FALSE(resumeAtStartup(list, now));
}

TEST(TimerRun, StartStopWakeAndFinish) {
  std::vector<Timer> list = {
      timer("A", 1, Repeat::daily, at(2026, 12, 22, 20, 0), at(2026, 12, 22, 21, 0), "D:\\A 2026-12-22 2000.avi"),
      timer("B", 2, Repeat::once, at(2026, 12, 22, 18, 0), at(2026, 12, 22, 19, 0)),
  };
  EXPECT_EQ(timerToStart(list, now), -1);
  EXPECT_EQ(nextWake(list, now), at(2026, 12, 22, 18, 0));
  const uint64_t six = at(2026, 12, 22, 18, 0);
  ASSERT_EQ(timerToStart(list, six), 1);
  list[1].state = TimerState::recording;
  EXPECT_EQ(nextWake(list, six), at(2026, 12, 22, 20, 0));
  EXPECT_EQ(timerToStop(list, at(2026, 12, 22, 18, 59)), -1);
  EXPECT_EQ(timerToStop(list, at(2026, 12, 22, 19, 0)), 1);
  finish(list[1]);
  EXPECT_EQ(stateText(list[1]), "Done");
  finish(list[0], recordingRunningReason);  // a repeating timer goes on after a failure
  EXPECT_EQ(stateText(list[0]), "Waiting");
  EXPECT_EQ(list[0].start, at(2026, 12, 23, 20, 0));
  EXPECT_EQ(list[0].file, "D:\\A 2026-12-23 2000.avi");
  Timer once = timer("C", 3, Repeat::once, six, at(2026, 12, 22, 19, 0));
  finish(once, recordingRunningReason);
  EXPECT_EQ(stateText(once), "Failed: a recording was running");
  EXPECT_EQ(nextWake({once}, now), std::nullopt);
}

TEST(TimerChannelLookup, ByNameFirstThenNumber) {
  const std::vector<std::string> names = {"AV", "Valley One", "City Two", "Harbour Local", "city two "};
  const struct {
    const char* name;
    int number;
    ChannelFound found;
    int result;
  } cases[] = {
      {"City Two", 2, ChannelFound::atItsNumber, 2},
      {"City Two", 4, ChannelFound::atItsNumber, 4},  // case and spaces aside, 4 has the name too
      {"Harbour Local", 1, ChannelFound::moved, 3},
      {"City Two", 5, ChannelFound::moved, 4},        // the nearer of two
      {"Gone TV", 2, ChannelFound::missing, -1},
      {"AV", 0, ChannelFound::atItsNumber, 0},
  };
  for (const auto& c : cases) {
    Timer t = timer(c.name, c.number, Repeat::once, 0, 1);
    TimerChannel found = findTimerChannel(t, names);
    EXPECT_EQ(found.found, c.found) << c.name << " " << c.number;
    EXPECT_EQ(found.number, c.result) << c.name << " " << c.number;
  }
}

}  // namespace

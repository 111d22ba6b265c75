// Local file times for the timer tests, as the timers keep them.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "schedule/ScheduleRules.h"
#include "timers/Timer.h"

namespace timer_test {

inline uint64_t at(int year, int month, int day, int hour = 0, int minute = 0) {
  uint64_t t = 0;
  EXPECT_TRUE(schedule::fileTimeFromLocal({year, month, 0, day, hour, minute, 0, 0}, t));
  return t;
}

inline timers::Timer timer(const char* channel, int number, timers::Repeat repeat, uint64_t start, uint64_t end,
                           const char* file = "C:\\Video\\x.avi") {
  timers::Timer t;
  t.channelName = channel;
  t.channelNumber = number;
  t.repeat = repeat;
  t.start = start;
  t.end = end;
  t.file = file;
  return t;
}

}  // namespace timer_test

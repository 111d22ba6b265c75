/*
 * Turns a timer's repeat and state into words and reads a repeat back. One table serves both
 * directions of the repeat, so a name that repeatName writes is one that repeatFromName reads. The
 * state's words are matched by a second table in timers/TimerText.cpp, which has to stay in step
 * with stateText.
 */
#include "timers/Timer.h"

#include "timers/TextRules.h"

namespace timers {

namespace {

struct RepeatName {
  Repeat repeat;
  const char* name;
};

constexpr RepeatName repeatNames[] = {
    {Repeat::once, "Once"},
    {Repeat::daily, "Daily"},
    {Repeat::mondayToFriday, "Monday to Friday"},
    {Repeat::weekly, "Weekly"},
};

}  // namespace

const char* repeatName(Repeat repeat) {
  for (const RepeatName& r : repeatNames)
    if (r.repeat == repeat) return r.name;
  // Reached only for a value without a row above, which would then show as "Once".
  return "Once";
}

bool repeatFromName(const std::string& name, Repeat& repeat) {
  for (const RepeatName& r : repeatNames) {
    if (equalIgnoringCase(name, r.name)) {
      repeat = r.repeat;
      return true;
    }
  }
  return false;
}

std::string stateText(const Timer& timer) {
  switch (timer.state) {
    case TimerState::waiting: return "Waiting";
    case TimerState::recording: return "Recording";
    case TimerState::done: return "Done";
    case TimerState::missed: return "Missed";
    case TimerState::failed: break;
  }
  return "Failed: " + timer.reason;
}

bool isActive(const Timer& timer) {
  return timer.state == TimerState::waiting || timer.state == TimerState::recording;
}

}  // namespace timers

#include "timers/ProgrammeTimer.h"

#include "platform/Platform.h"
#include "schedule/ScheduleRules.h"
#include "timers/Occurrences.h"
#include "timers/TextRules.h"
#include "timers/TimerFileName.h"

namespace timers {

bool timerForProgramme(const std::string& channelName, int channelNumber, uint64_t start, uint64_t stop,
                       const std::string& title, const std::string& captureFile, Timer& timer) {
  const uint64_t from = start - start % minuteTicks;
  const uint64_t to = stop % minuteTicks == 0 ? stop : stop - stop % minuteTicks + minuteTicks;
  if (stop <= start || to - from > dayTicks) return false;
  Timer made;
  made.channelName = channelName;
  made.channelNumber = channelNumber;
  made.repeat = Repeat::once;
  made.start = from;
  made.end = to;
  made.file = defaultTimerFile(captureFile, channelName, from, title);
  timer = made;
  return true;
}

int timerCovering(const std::vector<Timer>& list, const std::string& channelName, uint64_t start, uint64_t stop) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Timer& t = list[i];
    if (!isActive(t) || !equalIgnoringCase(trimmed(t.channelName), trimmed(channelName))) continue;
    Occurrence o;
    if (occurrenceEndingAfter(t, start, o) && o.start < stop) return static_cast<int>(i);
  }
  return -1;
}

uint64_t timerNow() { return schedule::wholeMinutes(platform::localTime()); }

}  // namespace timers

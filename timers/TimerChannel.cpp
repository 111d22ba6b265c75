/*
 * Finds a timer's channel in the current list by name, trying the stored number first and
 * searching the whole list only when that fails.
 */
#include "timers/TimerChannel.h"

#include <cstdlib>

#include "timers/TextRules.h"

namespace timers {

TimerChannel findTimerChannel(const Timer& timer, const std::vector<std::string>& names) {
  const std::string_view wanted = trimmed(timer.channelName);
  auto same = [&](size_t i) { return equalIgnoringCase(trimmed(names[i]), wanted); };
  const int stored = timer.channelNumber;
  if (stored >= 0 && static_cast<size_t>(stored) < names.size() && same(static_cast<size_t>(stored)))
    return {ChannelFound::atItsNumber, stored};
  TimerChannel found;
  for (size_t i = 0; i < names.size(); ++i) {
    int number = static_cast<int>(i);
    // Only a strictly nearer match replaces the one found, so a tie keeps the lower number: stored
    // 5 with matches at 3 and 7 gives 3.
    if (same(i) && (found.number < 0 || std::abs(number - stored) < std::abs(found.number - stored)))
      found = {ChannelFound::moved, number};
  }
  return found;
}

std::string missingChannelReason(const Timer& timer) {
  return "channel " + timer.channelName + " is not in the channel list";
}

}  // namespace timers

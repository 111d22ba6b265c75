// Which channel of the list a timer records. The name decides: a channel of the timer's name at its stored
// number is the one; when the list has changed, the channel of that name elsewhere (the one nearest the
// stored number, should two have the name). Without a channel of that name the timer has lost its station:
// the number alone would record whatever now sits there.
#pragma once

#include <string>
#include <vector>

#include "timers/Timer.h"

namespace timers {

enum class ChannelFound { atItsNumber, moved, missing };

struct TimerChannel {
  ChannelFound found = ChannelFound::missing;
  int number = -1;  // the channel to switch to, -1 when missing
};

// names[i] is channel i's name (0 the external input). Names compare without the spaces around them and
// without ASCII case.
TimerChannel findTimerChannel(const Timer& timer, const std::vector<std::string>& names);
// The failure reason of a timer whose channel is missing: "channel City Two is not in the channel list".
std::string missingChannelReason(const Timer& timer);

}  // namespace timers

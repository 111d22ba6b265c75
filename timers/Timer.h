// One timer of the list: a channel, when it records (a date, or days that repeat), the file it records into,
// whether the computer shuts down after it, and how it stands. Times are local file-time counts in whole
// minutes, as the scheduled recording keeps them (schedule/ScheduleRules.h).
//
// The channel is kept by name and by number. The name is what identifies a station to the user and stays
// right when channels are added, deleted, swapped or scanned, which move the numbers; the number tells two
// channels of one name apart and is what the timer finds when the list has not changed.
#pragma once

#include <cstdint>
#include <string>

namespace timers {

enum class Repeat { once, daily, mondayToFriday, weekly };

enum class TimerState { waiting, recording, done, missed, failed };

struct Timer {
  std::string channelName;
  int channelNumber = 0;  // 0 is the external input
  Repeat repeat = Repeat::once;
  uint64_t start = 0;  // this occurrence's start; for a repeating timer the next one to record
  uint64_t end = 0;    // after start, at most one day later
  std::string file;
  bool shutdown = false;  // shut the computer down when the recording has ended
  TimerState state = TimerState::waiting;
  std::string reason;  // why it failed, with state failed
};

// The most timers the list holds: more than anyone sets, few enough that every check of the list is quick.
constexpr int mostTimers = 1000;

constexpr uint64_t minuteTicks = 600000000ull;  // 100 ns units
constexpr uint64_t dayTicks = 24 * 60 * minuteTicks;

// "Once", "Daily", "Monday to Friday", "Weekly".
const char* repeatName(Repeat repeat);
// The repeat of that name (any case); false for another text.
bool repeatFromName(const std::string& name, Repeat& repeat);

// "Waiting", "Recording", "Done", "Missed" or "Failed: <reason>".
std::string stateText(const Timer& timer);

// Waiting or recording: a timer that still has a recording to make, and so holds the card for its time.
bool isActive(const Timer& timer);

}  // namespace timers

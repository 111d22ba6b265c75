/*
 * Decides what becomes of timers from the list and a time passed in; it reads no clock and starts
 * no recording. checkTimer puts a timer on its first occurrence, then timerToStart and timerToStop
 * pick the entry to act on. The caller sets the recording state, as nothing here does. finish,
 * resumeAtStartup and settlePassed close an occurrence through endOccurrence. An occurrence
 * includes its start but not its end, so one that ends exactly at now is over.
 */
#include "timers/TimerRules.h"

#include "base/DeviceNames.h"
#include "timers/Occurrences.h"
#include "timers/TextRules.h"
#include "timers/TimerFileName.h"

namespace timers {

namespace {

constexpr int minutesADay = 24 * 60;
constexpr const char* passedMessage = "The timer's time has passed.";
constexpr const char* interruptedReason = "the program ended during the recording";

std::string describe(const Timer& timer, const Occurrence& occurrence) {
  std::string text = "the timer of " + std::to_string(timer.channelNumber) + " - " + timer.channelName;
  if (timer.repeat != Repeat::once) text += std::string(" (") + repeatName(timer.repeat) + ")";
  return text + " on " + dateText(occurrence.start) + " from " + clockText(occurrence.start) + " to " +
         clockText(occurrence.end);
}

// A timer whose occurrence ended at now: once timers end in state, repeating ones move on and wait.
void endOccurrence(Timer& timer, uint64_t now, TimerState state, const char* reason) {
  Occurrence next;
  // A repeating timer drops state and reason here, so a failed or missed occurrence leaves no mark
  // on it. If no later occurrence is found, it ends like a once timer.
  if (timer.repeat != Repeat::once && occurrenceEndingAfter(timer, now, next)) {
    moveTo(timer, next);
    timer.state = TimerState::waiting;
    timer.reason.clear();
    return;
  }
  timer.state = state;
  timer.reason = reason;
}

}  // namespace

bool setTimes(Timer& timer, uint64_t dateMidnight, int startMinutes, int endMinutes) {
  if (startMinutes < 0 || startMinutes >= minutesADay || endMinutes < 0 || endMinutes >= minutesADay ||
      startMinutes == endMinutes)
    return false;
  // 23:30 to 00:15 comes in as 1410 and 15; the end becomes 1455, 45 minutes after the start. With
  // equal times refused, a timer lasts 1 to 1439 minutes.
  if (endMinutes < startMinutes) endMinutes += minutesADay;
  timer.start = dateMidnight + static_cast<uint64_t>(startMinutes) * minuteTicks;
  timer.end = dateMidnight + static_cast<uint64_t>(endMinutes) * minuteTicks;
  return true;
}

Check checkTimer(Timer& timer, const std::vector<Timer>& list, int replacing, uint64_t now) {
  // An edit does not make the list longer, so it is allowed when the list is full.
  if (replacing < 0 && list.size() >= static_cast<size_t>(mostTimers))
    return {false, "The list holds " + std::to_string(mostTimers) + " timers, as many as it can."};
  if (timer.file.empty()) return {false, "The timer has no file."};
  if (timer.file.size() > longestFilePath)
    return {false, "The timer's file is longer than " + std::to_string(longestFilePath) + " characters."};
  const std::string device = devicename::deviceIn(timer.file);
  if (!device.empty()) return {false, "The timer's file is the Windows device " + device + ", not a file."};
  Occurrence first;
  if (!occurrenceEndingAfter(timer, now, first)) return {false, passedMessage};
  // The move comes before the search for clashes, so a timer refused for an overlap has already
  // been changed.
  moveTo(timer, first);
  timer.state = TimerState::waiting;
  timer.reason.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    // An edited timer would clash with its own old entry, and one that is done, missed or failed
    // no longer needs the card.
    if (static_cast<int>(i) == replacing || !isActive(list[i])) continue;
    Occurrence mine, theirs;
    if (firstClash(timer, list[i], mine, theirs))
      return {false, "The timer overlaps " + describe(list[i], theirs) + "."};
  }
  return {true, std::string()};
}

bool resumeAtStartup(std::vector<Timer>& list, uint64_t now) {
  bool changed = false;
  for (Timer& timer : list) {
    if (timer.state != TimerState::recording) continue;
    if (timer.end <= now)
      endOccurrence(timer, now, TimerState::failed, interruptedReason);
    else
      timer.state = TimerState::waiting;
    changed = true;
  }
  // settlePassed stands first because || would skip it once changed is true, and passed waiting
  // timers would stay unsettled.
  return settlePassed(list, now) || changed;
}

bool settlePassed(std::vector<Timer>& list, uint64_t now) {
  bool changed = false;
  for (Timer& timer : list) {
    if (timer.state != TimerState::waiting || timer.end > now) continue;
    endOccurrence(timer, now, TimerState::missed, "");
    changed = true;
  }
  return changed;
}

int timerToStart(const std::vector<Timer>& list, uint64_t now) {
  int due = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    const Timer& t = list[i];
    if (t.state != TimerState::waiting || t.start > now || t.end <= now) continue;
    // Of two timers with the same start, the one earlier in the list wins.
    if (due < 0 || t.start < list[due].start) due = static_cast<int>(i);
  }
  return due;
}

int timerToStop(const std::vector<Timer>& list, uint64_t now) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].state == TimerState::recording && list[i].end <= now) return static_cast<int>(i);
  return -1;
}

std::optional<uint64_t> nextWake(const std::vector<Timer>& list, uint64_t now) {
  std::optional<uint64_t> wake;
  // A start equal to now is left out, since timerToStart already reports it as due.
  for (const Timer& t : list)
    if (t.state == TimerState::waiting && t.start > now && (!wake || t.start < *wake)) wake = t.start;
  return wake;
}

// Works from the timer's end and not the current time: a daily 20:30-22:00 recording stopped at
// 21:00 moves on to the next day instead of starting again the same evening.
void finish(Timer& timer, const std::string& failure) {
  // The occurrence just recorded ends at the timer's end; the next one is the first to end after it.
  const uint64_t end = timer.end;
  endOccurrence(timer, end, failure.empty() ? TimerState::done : TimerState::failed, failure.c_str());
}

}  // namespace timers

/*
 * Writes a timer as one line and reads such a line back. parseTimer cuts the line at its first six
 * separators and hands each field to its own small parser, which fills a local timer; the caller's
 * timer is assigned only when every field has passed. The two directions share their words,
 * through the constants here and the repeat names, so a changed word makes lines already saved
 * unreadable.
 */
#include "timers/TimerText.h"

#include <vector>

#include "timers/TextRules.h"
#include "timers/TimerFileName.h"
#include "timers/TimerRules.h"

namespace timers {

namespace {

constexpr char separator = ';';
constexpr size_t fieldsBeforeFile = 6;
constexpr const char* shutDownWord = "shut down";
constexpr const char* stayOnWord = "stay on";
constexpr const char* failedPrefix = "Failed:";
constexpr int highestChannel = 254;  // the channel list holds 255 entries, 0 being the external input
constexpr size_t longestChannelName = 255;

struct StateWord {
  TimerState state;
  const char* word;
};
// Failed has no row because its text carries a reason; parseState matches it by prefix.
constexpr StateWord stateWords[] = {
    {TimerState::waiting, "Waiting"},
    {TimerState::recording, "Recording"},
    {TimerState::done, "Done"},
    {TimerState::missed, "Missed"},
};

// A reason is the program's own text, but one with ";" or a line end would break its line.
std::string reasonForLine(const std::string& reason) {
  // parseState refuses a longer reason, so without the cut a saved timer might not read again.
  std::string text = reason.substr(0, longestReason);
  for (char& c : text) {
    if (c == separator) c = ',';
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  return std::string(trimmed(text));
}

bool parseWhen(std::string_view text, Timer& timer) {
  // "2026-12-26 20:30-22:00"
  size_t space = text.find(' ');
  if (space == std::string_view::npos) return false;
  // The date has dashes of its own, so the dash between the times is looked for only after the
  // first space. Trimming both sides lets "20:30 - 22:00" read as well.
  std::string_view times = trimmed(text.substr(space + 1));
  size_t dash = times.find('-');
  if (dash == std::string_view::npos) return false;
  uint64_t midnight = 0;
  int start = 0, end = 0;
  // setTimes comes last, so it sees only values that have parsed, and it refuses an end equal to
  // the start.
  return parseDate(text.substr(0, space), midnight) && parseClock(trimmed(times.substr(0, dash)), start) &&
         parseClock(trimmed(times.substr(dash + 1)), end) && setTimes(timer, midnight, start, end);
}

bool parseNumber(std::string_view text, int& number) {
  // Three digits at most keep the sum below 1000, so it cannot overflow before the range check.
  if (text.empty() || text.size() > 3) return false;
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number <= highestChannel;
}

bool parseShutdown(std::string_view text, bool& shutdown) {
  if (equalIgnoringCase(text, shutDownWord)) shutdown = true;
  else if (equalIgnoringCase(text, stayOnWord)) shutdown = false;
  else return false;
  return true;
}

bool parseState(std::string_view text, Timer& timer) {
  for (const StateWord& s : stateWords) {
    if (equalIgnoringCase(text, s.word)) {
      timer.state = s.state;
      timer.reason.clear();
      return true;
    }
  }
  std::string_view prefix(failedPrefix);
  // The size is checked first so that substr yields a full prefix to compare. "Failed:" with
  // nothing after it is accepted and leaves an empty reason.
  if (text.size() < prefix.size() || !equalIgnoringCase(text.substr(0, prefix.size()), prefix)) return false;
  std::string_view reason = trimmed(text.substr(prefix.size()));
  if (reason.size() > longestReason) return false;
  timer.state = TimerState::failed;
  timer.reason = std::string(reason);
  return true;
}

}  // namespace

std::string formatTimer(const Timer& timer) {
  std::string line = dateText(timer.start) + " " + clockText(timer.start) + "-" + clockText(timer.end);
  line += "; ";
  line += repeatName(timer.repeat);
  line += "; " + std::to_string(timer.channelNumber) + "; " + timer.channelName + "; ";
  line += timer.shutdown ? shutDownWord : stayOnWord;
  // Works on a copy, so that stateText gets the cleaned reason while the timer keeps its own.
  Timer shown = timer;
  shown.reason = reasonForLine(timer.reason);
  line += "; " + stateText(shown) + "; " + timer.file;
  return line;
}

bool parseTimer(std::string_view line, Timer& timer, std::string& problem) {
  if (line.size() > longestTimerLine) {
    problem = "the line is longer than " + std::to_string(longestTimerLine) + " characters";
    return false;
  }
  // The fields are views into line, not copies, and are used only within this call.
  std::vector<std::string_view> fields;
  size_t from = 0;
  while (fields.size() < fieldsBeforeFile) {
    size_t at = line.find(separator, from);
    if (at == std::string_view::npos) {
      // The text after the last separator counts as a field too: a line with two ";" is reported
      // as having 3.
      problem = "it has " + std::to_string(fields.size() + 1) + " fields of the 7 that a timer has";
      return false;
    }
    fields.push_back(trimmed(line.substr(from, at - from)));
    from = at + 1;
  }
  // Takes all that is left, any further ";" included, which is why the file must stay the last
  // field.
  std::string_view file = trimmed(line.substr(from));
  Timer read;
  // The chain stops at the first field that fails, so one line gives one problem even if several
  // fields are wrong.
  if (!parseWhen(fields[0], read)) {
    problem = "\"" + std::string(fields[0]) + "\" is no date with a start and a different end (2026-12-26 20:30-22:00)";
  } else if (!repeatFromName(std::string(fields[1]), read.repeat)) {
    problem = "\"" + std::string(fields[1]) + "\" is not Once, Daily, Monday to Friday or Weekly";
  } else if (!parseNumber(fields[2], read.channelNumber)) {
    problem = "\"" + std::string(fields[2]) + "\" is no channel number from 0 to " + std::to_string(highestChannel);
  } else if (fields[3].empty() || fields[3].size() > longestChannelName) {
    problem = "the channel's name is empty or too long";
  } else if (!parseShutdown(fields[4], read.shutdown)) {
    problem = "\"" + std::string(fields[4]) + "\" is neither \"shut down\" nor \"stay on\"";
  } else if (!parseState(fields[5], read)) {
    problem = "\"" + std::string(fields[5]) + "\" is no state (Waiting, Recording, Done, Missed, Failed: why)";
  } else if (file.empty() || file.size() > longestFilePath) {
    problem = "the file is empty or longer than " + std::to_string(longestFilePath) + " characters";
  } else {
    read.channelName = std::string(fields[3]);
    read.file = std::string(file);
    timer = read;
    return true;
  }
  return false;
}

}  // namespace timers

/*
 * Reads the timers' section through a lookup and lays it out again as key and value lines. Count
 * bounds the keys that are asked for, and parseTimer sorts each line found into a timer, or into a
 * kept line with a problem. The caller has to hand keptLines back to timerSectionLines, or those
 * lines are gone at the next save.
 */
#include "timers/TimerSection.h"

#include "timers/TextRules.h"
#include "timers/TimerText.h"

namespace timers {

namespace {

constexpr const char* countKey = "Count";
constexpr const char* timerKeyPrefix = "Timer";

std::string timerKey(int index) { return timerKeyPrefix + std::to_string(index); }

// A count as the settings file stores it, decimal digits; anything else reads as none.
int readCount(const std::optional<std::string>& text, std::vector<std::string>& problems) {
  if (!text) return 0;
  std::string_view digits = trimmed(*text);
  int count = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') {
      problems.push_back(std::string(countKey) + ": \"" + std::string(digits.substr(0, 32)) + "\" is no number");
      return 0;
    }
    // Stops growing once past the limit, so a long row of digits cannot overflow the int; the
    // largest value reached is 10009.
    if (count <= mostTimers) count = count * 10 + (c - '0');
  }
  if (count > mostTimers) {
    problems.push_back(std::string(countKey) + ": only the first " + std::to_string(mostTimers) + " timers are read");
    return mostTimers;
  }
  return count;
}

}  // namespace

TimerSection readTimerSection(const SectionLookup& lookup) {
  TimerSection section;
  const int count = readCount(lookup(countKey), section.problems);
  for (int i = 1; i <= count; ++i) {
    const std::string key = timerKey(i);
    std::optional<std::string> line = lookup(key);
    if (!line) {
      // A gap does not end the reading: the keys after it are still tried.
      section.problems.push_back(key + ": missing");
      continue;
    }
    Timer timer;
    std::string problem;
    if (parseTimer(*line, timer, problem)) {
      section.timers.push_back(timer);
    } else {
      section.problems.push_back(key + ": " + problem);
      section.keptLines.push_back(*line);
    }
  }
  return section;
}

std::vector<SectionLine> timerSectionLines(const std::vector<Timer>& timers, const std::vector<std::string>& keptLines) {
  std::vector<SectionLine> lines;
  lines.reserve(1 + timers.size() + keptLines.size());
  // Count includes the kept lines; otherwise the last keys would not be read next time.
  lines.push_back({countKey, std::to_string(timers.size() + keptLines.size())});
  int index = 1;
  for (const Timer& timer : timers) lines.push_back({timerKey(index++), formatTimer(timer)});
  // Numbers are given afresh, so a kept Timer2 among three entries comes back as Timer3.
  for (const std::string& kept : keptLines) lines.push_back({timerKey(index++), kept});
  return lines;
}

}  // namespace timers

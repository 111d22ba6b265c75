// The [Timers] section of the settings file as lines: "Count", then "Timer1" to "Timer<Count>", one timer a
// line in the text form of timers/TimerText.h. A line that does not read as a timer is reported and kept,
// to be written back as it was, so that no timer a person mistyped is lost; the others read on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "timers/Timer.h"

namespace timers {

constexpr const char* timersSection = "Timers";

struct SectionLine {
  std::string key, value;
};

struct TimerSection {
  std::vector<Timer> timers;
  std::vector<std::string> keptLines;  // lines that are no timer, written back after the timers
  std::vector<std::string> problems;   // one a line: "Timer3: ...", for the user to see
};

// The value of a key of the section, or nothing when the key is missing.
using SectionLookup = std::function<std::optional<std::string>(const std::string& key)>;

// Reads "Count" (missing, or not a number: none; more than mostTimers: that many) and its keys.
TimerSection readTimerSection(const SectionLookup& lookup);
// The section's lines in order, "Count" first; the kept lines follow the timers.
std::vector<SectionLine> timerSectionLines(const std::vector<Timer>& timers, const std::vector<std::string>& keptLines);

}  // namespace timers

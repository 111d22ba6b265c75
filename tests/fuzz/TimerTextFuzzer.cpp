// The timers' text form on any input: a line reads as a timer or gives a problem, never more; a timer that
// reads writes a line that reads back to the same timer; the whole section, lines split at line feeds,
// keeps every line that is no timer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "timers/TimerRules.h"
#include "timers/TimerSection.h"
#include "timers/TimerText.h"

namespace {

void checkLine(const std::string& line) {
  timers::Timer timer;
  std::string problem;
  if (!timers::parseTimer(line, timer, problem)) {
    if (problem.empty()) abort();
    return;
  }
  if (timer.end <= timer.start || timer.end - timer.start > timers::dayTicks) abort();
  const std::string written = timers::formatTimer(timer);
  timers::Timer again;
  if (!timers::parseTimer(written, again, problem) || timers::formatTimer(again) != written) abort();
  if (again.start != timer.start || again.end != timer.end) abort();
  // The list's rules take whatever was read.
  std::vector<timers::Timer> list = {timer, again};
  timers::checkTimer(again, list, 1, timer.start);
  timers::resumeAtStartup(list, timer.end);
  timers::finish(list[0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> keys;
  int count = 0;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    checkLine(line);
    keys["Timer" + std::to_string(++count)] = line;
    from = end + 1;
  }
  keys["Count"] = std::to_string(count);
  timers::TimerSection section = timers::readTimerSection([&](const std::string& key) -> std::optional<std::string> {
    auto it = keys.find(key);
    return it == keys.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
  const size_t read = static_cast<size_t>(count < timers::mostTimers ? count : timers::mostTimers);
  if (section.timers.size() + section.keptLines.size() != read) abort();
  if (timers::timerSectionLines(section.timers, section.keptLines).size() != read + 1) abort();
  return 0;
}

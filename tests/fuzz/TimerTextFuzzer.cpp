// The timers' text form on any input: a line reads as a timer or gives a problem, never more; a timer that
// reads writes a line that reads back to the same timer, and the list's rules take it; the whole section,
// lines split at line feeds, keeps every line that is no timer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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

// Words each field of a line may hold, so that most lines built from them read as timers and the rules
// behind the parser get their share of the inputs.
const char* const fieldWords[7][4] = {
    {"2026-12-26 20:30-22:00", "2026-12-31 23:30-00:15", "2024-02-29 00:00-23:59", "9999-12-31 23:59-00:00"},
    {"Once", "Daily", "monday to friday", "Weekly"},
    {"0", "2", "254", "17"},
    {"City Two", "AV", "Valley One", " x "},
    {"stay on", "shut down", "SHUT DOWN", "stay on"},
    {"Waiting", "Recording", "Failed: a recording was running", "Missed"},
    {"D:\\City Two 2026-12-26 2030.avi", "C:\\a;b.avi", "x", "D:\\2026-12-26 2030\\y.avi"},
};

// A line of the seven fields: each one of the words above, or bytes of the input up to the next ";".
std::string builtLine(const std::string& text, size_t& at) {
  std::string line;
  for (int field = 0; field < 7; ++field) {
    const uint8_t choice = at < text.size() ? static_cast<uint8_t>(text[at++]) : 0;
    if (field) line += "; ";
    if (choice < 0xC0) {
      line += fieldWords[field][choice % 4];
    } else {
      size_t end = text.find(';', at);
      if (end == std::string::npos) end = text.size();
      line += text.substr(at, end - at);
      at = end < text.size() ? end + 1 : end;
    }
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] == '#') {
    // Lines built of fields, then the list's rules over all of them.
    std::vector<timers::Timer> list;
    for (size_t at = 1; at < text.size() && list.size() < 64;) {
      const std::string line = builtLine(text, at);
      checkLine(line);
      timers::Timer timer;
      std::string problem;
      if (timers::parseTimer(line, timer, problem)) list.push_back(timer);
    }
    for (size_t i = 0; i < list.size(); ++i) {
      timers::Timer edited = list[i];
      timers::checkTimer(edited, list, static_cast<int>(i), list[0].start);
    }
    timers::settlePassed(list, list.empty() ? 0 : list.back().end);
    return 0;
  }
  std::map<std::string, std::string> keys;
  int count = 0;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    checkLine(line);
    // The same text after a valid start, so the fields past it come from the input more often.
    checkLine("2026-12-26 20:30-22:00; Daily; 2; " + line);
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

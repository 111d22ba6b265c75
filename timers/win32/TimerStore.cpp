/*
 * Owns the timer list for the run. loadTimers comes first: it remembers the settings file that
 * save writes to and fills the list, the kept lines and the problems. After that a change comes in
 * through changeTimers as a whole new list, is written out, and is then announced to the
 * listeners, which can read it back through timerList.
 */
#include "timers/win32/TimerStore.h"

#include <algorithm>

#include "base/win32/Shell.h"
#include "settings/SettingsFile.h"
#include "settings/TimerSettings.h"
#include "timers/ProgrammeTimer.h"
#include "timers/TimerRules.h"
#include "timers/TimerSection.h"

namespace timers {

namespace {

constexpr char notWrittenText[] = "The timers could not be written into Zelo.ini";

SettingsFile* settings = nullptr;
std::vector<Timer> timers;
std::vector<std::string> keptLines;  // lines of the section that are no timer: written back as they were
std::vector<std::string> problems;
std::vector<TimersListener> listeners;

bool save(std::string& failure) {
  // Before loadTimers there is no file to write to, and that counts as saved.
  if (!settings) return true;
  std::vector<SettingLine> lines;
  for (const SectionLine& line : timerSectionLines(timers, keptLines)) lines.push_back({line.key, line.value});
  if (writeTimersSection(*settings, lines)) return true;
  failure = settings->notSavedReason();
  if (failure.empty()) failure = notWrittenText;
  return false;
}

void tellListeners() {
  // A listener may remove itself (a dialog that closes): the calls go over a copy.
  const std::vector<TimersListener> now = listeners;
  for (TimersListener listener : now) listener();
}

}  // namespace

void loadTimers(SettingsFile& file) {
  settings = &file;
  TimerSection section = readTimerSection([&file](const std::string& key) { return readTimersKey(file, key); });
  timers = std::move(section.timers);
  keptLines = std::move(section.keptLines);
  problems = std::move(section.problems);
  std::string failure;
  if (resumeAtStartup(timers, timerNow()) && !save(failure)) showInfo("%s", failure.c_str());
}

const std::vector<Timer>& timerList() { return timers; }

const std::vector<std::string>& timerProblems() { return problems; }

bool changeTimers(std::vector<Timer> list, std::string& failure) {
  // References into the old list end here, which is why callers change a copy and hand that in.
  timers = std::move(list);
  const bool saved = save(failure);
  // Told even when the save failed, since the list in memory has changed either way.
  tellListeners();
  return saved;
}

void changeTimersOrSay(std::vector<Timer> list) {
  std::string failure;
  if (!changeTimers(std::move(list), failure)) showInfo("%s", failure.c_str());
}

void addTimersListener(TimersListener listener) { listeners.push_back(listener); }

void removeTimersListener(TimersListener listener) {
  // Removes every entry of this listener; one that was not added changes nothing.
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

}  // namespace timers

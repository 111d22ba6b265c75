#include "timers/win32/TimersPrinting.h"

#include <string>
#include <vector>

#include "base/win32/ConsoleText.h"
#include "settings/SettingsFile.h"
#include "settings/TimerSettings.h"
#include "timers/ProgrammeTimer.h"
#include "timers/TimerColumns.h"
#include "timers/TimerRules.h"
#include "timers/TimerSection.h"

namespace timers {

void printTimers(const char* settingsPath) {
  SettingsFile file(settingsPath);
  TimerSection section = readTimerSection([&file](const std::string& key) { return readTimersKey(file, key); });
  // A running program settles these within a second; a list read while none runs shows what it would.
  settlePassed(section.timers, timerNow());
  writeToConsole(timersListing(section.timers));
  std::string problems;
  for (const std::string& problem : section.problems) problems += problem + "\n";
  writeToConsole(problems, ConsoleStream::error);
}

}  // namespace timers

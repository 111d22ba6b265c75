#include "app/TimersAndGuide.h"

#include "base/AppState.h"
#include "base/win32/Shell.h"
#include "capture/win32/RecordingView.h"
#include "channels/ProgrammeTitle.h"
#include "guide/win32/GuideWindow.h"
#include "guide/win32/ProgrammeGuide.h"
#include "timers/win32/ProgrammeTimers.h"
#include "timers/win32/TimerRunner.h"
#include "timers/win32/TimerStore.h"
#include "timers/win32/TimersDialog.h"
#include "timers/win32/TimersPrinting.h"
#include "video/win32/MainMenu.h"
#include "video/win32/Mosaic.h"

void fillInTimerAndGuideCommands() {
  setShellCommand(ShellCommand::showTimers, [] { withCursorShown(timers::showTimersDialog); });
  setShellCommand(ShellCommand::showGuide, [] { withCursorShown(guide::showGuideWindow); });
}

void loadTimersAndGuide() {
  timers::loadTimers(*app.settingsFile);
  addRecordingEndListener(timers::timerRecordingEnded);
  timers::connectGuide();
  setProgrammeTitleSource(guide::titleOnChannelNow);
}

void runTimersAndGuide() {
  timers::startTimerRunner({mosaicRunning, endMosaicOnto});
  guide::startGuide();
}

void stopTimersAndGuide() {
  timers::stopTimerRunner();
  guide::stopGuide();
  setProgrammeTitleSource(nullptr);
  timers::disconnectGuide();
}

void printTimersAndEnd(const char* settingsPath) { timers::printTimers(settingsPath); }

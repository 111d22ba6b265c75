#include "timers/win32/TimerRunner.h"

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "base/AppState.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "capture/CaptureFileName.h"
#include "capture/win32/Recording.h"
#include "channels/ChannelNames.h"
#include "channels/win32/ChannelSwitching.h"
#include "res/resource.h"
#include "timers/ProgrammeTimer.h"
#include "timers/TimerChannel.h"
#include "timers/TimerRules.h"
#include "timers/win32/TimerStore.h"
#include "timers/win32/WakeTimer.h"

namespace timers {

namespace {

constexpr UINT checkPeriod = 1000;  // ms: a timer starts within a second of its minute
constexpr char noCheckText[] = "The timers cannot run: Windows would not set the timer that checks them.";
constexpr char noWakeText[] = "Windows would not set the timer that wakes the computer for the next timer.";
constexpr char couldNotStartReason[] = "the recording could not start";
constexpr char endedByItselfReason[] = "the recording ended by itself before its end time";
constexpr char stoppedEarlyReason[] = "the recording was stopped before its end time";

MosaicControl mosaic;
UINT_PTR checkEvent = 0;
bool ownRecording = false;  // the running recording is a timer's
bool stopAsked = false;     // and its end time stopped it
// The Capture page's name, put back once the timer's recording is over: a timer's file is for its recording
// only.
std::optional<CaptureFileName> storedName;

void putBackStoredName() {
  if (!storedName || !app.captureFileName || app.recording) return;
  *app.captureFileName = *storedName;
  storedName.reset();
  // The Auto Num box may have changed while it recorded: the name follows it, as the box makes it do.
  app.captureFileName->setAutoNumber(app.autoNumber);
  app.captureFileName->build();
  app.captureDriveIndex = app.captureFileName->driveIndex();
  app.captureFileName->showInEdit();
}

// The timer's file, exactly: without the Capture page's running number.
bool takeFile(const Timer& timer, std::string& failure) {
  putBackStoredName();
  storedName = *app.captureFileName;
  app.captureFileName->setAutoNumber(0);
  if (app.captureFileName->setFromPath(timer.file.c_str())) return true;
  failure = app.captureFileName->refusal();
  putBackStoredName();
  return false;
}

int recordingTimer(const std::vector<Timer>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].state == TimerState::recording) return static_cast<int>(i);
  return -1;
}

void rearmWake() {
  if (!checkEvent) return;
  if (!armWake(nextWake(timerList(), timerNow()))) showInfo("%s", noWakeText);
}

void stopDue(uint64_t now) {
  std::vector<Timer> list = timerList();
  const int due = timerToStop(list, now);
  if (due < 0) return;
  if (ownRecording && app.recording) {
    stopAsked = true;
    stopRecording();  // the end listener finishes the timer
    return;
  }
  // Its recording is gone without an end we heard of: it did not run to its end.
  finish(list[static_cast<size_t>(due)], stoppedEarlyReason);
  changeTimersOrSay(std::move(list));
}

void failToStart(std::vector<Timer>& list, size_t index, const std::string& reason) {
  finish(list[index], reason);
  changeTimersOrSay(std::move(list));
}

void startDue(uint64_t now) {
  std::vector<Timer> list = timerList();
  const int due = timerToStart(list, now);
  if (due < 0 || ownRecording) return;
  const size_t index = static_cast<size_t>(due);
  const Timer& timer = list[index];
  // Whatever recording runs, the user's, the schedule's or the command line's, it is never cut.
  if (app.recording) return failToStart(list, index, recordingRunningReason);
  const TimerChannel channel = findTimerChannel(timer, channelNames(*app.channels));
  if (channel.found == ChannelFound::missing) return failToStart(list, index, missingChannelReason(timer));
  if (mosaic.running && mosaic.running()) {
    if (mosaic.endOnto) mosaic.endOnto(channel.number);  // tried again at the next check, once it has ended
    return;
  }
  std::string failure;
  if (!takeFile(timer, failure)) return failToStart(list, index, failure);
  applyChannel(channel.number);
  startRecording();
  if (!app.recording) {  // the reason stays in the Info field
    putBackStoredName();
    return failToStart(list, index, couldNotStartReason);
  }
  ownRecording = true;
  stopAsked = false;
  list[index].state = TimerState::recording;
  changeTimersOrSay(std::move(list));
}

void settle(uint64_t now) {
  std::vector<Timer> list = timerList();
  if (settlePassed(list, now)) changeTimersOrSay(std::move(list));
}

void checkTimers() {
  if (!checkEvent || app.componentsReleased) return;
  const uint64_t now = timerNow();
  stopDue(now);
  settle(now);
  startDue(now);
}

void CALLBACK onCheck(HWND, UINT, UINT_PTR, DWORD) { checkTimers(); }

}  // namespace

bool startTimerRunner(const MosaicControl& control) {
  mosaic = control;
  addTimersListener(rearmWake);
  checkEvent = startTimer(checkPeriod, onCheck);
  if (!checkEvent) {
    showInfo("%s", noCheckText);
    return false;
  }
  rearmWake();
  return true;
}

void stopTimerRunner() {
  if (checkEvent) KillTimer(nullptr, checkEvent);
  checkEvent = 0;
  removeTimersListener(rearmWake);
  releaseWake();
}

void timerRecordingEnded(bool endedByDriver) {
  if (!ownRecording) return;
  ownRecording = false;
  const bool endTime = stopAsked;
  stopAsked = false;
  // After the stop has run its course (the next file's number, the idle state), and before a shutdown.
  postToInterfaceThread(putBackStoredName);
  std::vector<Timer> list = timerList();
  const int running = recordingTimer(list);
  if (running < 0) return;
  Timer& timer = list[static_cast<size_t>(running)];
  // As the Scheduler page's box: after a recording that its end time or the driver ended, not after one
  // the user stopped.
  const bool shutDown = timer.shutdown && (endTime || endedByDriver);
  finish(timer, endTime ? std::string() : endedByDriver ? endedByItselfReason : stoppedEarlyReason);
  changeTimersOrSay(std::move(list));
  if (shutDown) PostMessageA(app.mainWindow, WM_COMMAND, IDM_SHUTDOWN, 0);
}

}  // namespace timers

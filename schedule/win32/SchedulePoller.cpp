#include <atomic>

#include <windows.h>

#include "base/AppState.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "capture/win32/Recording.h"
#include "channels/win32/ChannelSwitching.h"
#include "schedule/ScheduleRules.h"
#include "schedule/win32/Schedule.h"

namespace {

constexpr DWORD pollPeriod = 250;

// At most one poller: a new one starts only when none runs. Switched off and on within one cycle, the
// running poller simply goes on.
std::atomic<bool> pollerRunning{false};
// Stored times are acted on only after start-up has validated them: a schedule that went stale while the
// program was closed is switched off without recording.
std::atomic<bool> timesValidated{false};

uint64_t nowWithSeconds() {
  uint64_t now;
  schedule::fileTimeFromLocal(platform::localTime(), now);
  return now;
}

// One cycle, on the interface thread: the schedule's state and the recording change only there.
void pollOnce() {
  if (!app.scheduleEnabled) return;
  const uint64_t now = nowWithSeconds();
  if (schedule::startDue(app.recording != 0, now, app.scheduleStart, app.scheduleEnd)) {
    app.scheduledRecording = 1;
    applyChannel(app.scheduleChannel);
    startRecording();
    if (!app.recording) app.scheduledRecording = 0;  // tried again next cycle, until the end time
  }
  switch (schedule::endDue(app.recording != 0, now, app.scheduleEnd)) {
    case schedule::EndAction::none:
      return;
    case schedule::EndAction::stopRecording:
      app.scheduledRecording = 0;
      validateSchedule(false);
      stopRecording();
      break;
    case schedule::EndAction::endUnrecorded:
      validateSchedule(false);  // switches the schedule off: its start has passed
      showScheduleStatus("%s", schedule::couldNotStartText);
      break;
  }
  scheduleEnded();
}

void schedulePoller() {
  do {
    while (app.scheduleEnabled) {
      if (timesValidated) runOnInterfaceThread(pollOnce);
      Sleep(pollPeriod);
    }
    pollerRunning = false;
    // Switched on again after the last test but before the flag was cleared: no other poller was started.
  } while (app.scheduleEnabled && !pollerRunning.exchange(true));
}

}  // namespace

void toggleSchedule(bool flip) {
  if (flip) app.scheduleEnabled = !app.scheduleEnabled;
  showScheduleActivated();
  if (!app.scheduleEnabled || pollerRunning.exchange(true)) return;
  if (startDetachedThread(schedulePoller)) return;
  // No poller would start the recording: the schedule does not pretend to be on.
  pollerRunning = false;
  app.scheduleEnabled = 0;
  showScheduleActivated();
  showScheduleStatus("%s", schedule::pollerNotStartedText);
}

void scheduleTimesValidated() { timesValidated = true; }

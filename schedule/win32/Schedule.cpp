#include "schedule/win32/Schedule.h"

#include <windows.h>

#include "base/AppState.h"
#include "base/win32/Shell.h"
#include "res/resource.h"
#include "schedule/ScheduleRules.h"
#include "schedule/win32/ScheduleView.h"

namespace {

ScheduleView* view;

void switchOff() {
  if (!app.scheduleEnabled) return;
  app.scheduleEnabled = 0;
  if (view) view->showActivated(false);
}

// The Duration field's minutes give the end; without a view the stored times stand.
int64_t agreeDuration(bool durationFromTimes) {
  if (durationFromTimes || !view) {
    const int64_t duration = schedule::durationFromTimes(app.scheduleStart, app.scheduleEnd);
    if (view) view->showDuration(schedule::durationShown(duration));
    return duration;
  }
  const uint32_t minutes = view->durationEntered();
  app.scheduleEnd = schedule::endFromDuration(app.scheduleStart, minutes);
  view->showEnd(app.scheduleEnd);
  return minutes;
}

}  // namespace

void setScheduleView(ScheduleView* shownIn) { view = shownIn; }

void validateSchedule(bool durationFromTimes) {
  if (view) {
    app.scheduleStart = view->startPicked();
    app.scheduleEnd = view->endPicked();
  }
  const uint64_t now = schedule::wholeMinutes(platform::localTime());
  const int64_t duration = agreeDuration(durationFromTimes);
  schedule::Verdict verdict = schedule::check(app.scheduleStart, app.scheduleEnd, now, duration);
  if (!schedule::allowsActivation(verdict)) switchOff();
  if (view) view->allowActivation(schedule::allowsActivation(verdict));
  showScheduleStatus("%s", schedule::verdictText(verdict));
}

void scheduleEnded() {
  if (app.shutdownAfterSchedule) PostMessageA(app.mainWindow, WM_COMMAND, IDM_SHUTDOWN, 0);
}

void scheduleRecordingEnded(bool endedByDriver) {
  if (!app.scheduledRecording) return;
  app.scheduledRecording = 0;
  validateSchedule(false);
  // A scheduled recording the driver ended ends its schedule as its end time would have.
  if (endedByDriver) scheduleEnded();
}

void showScheduleActivated() {
  if (view) view->showActivated(app.scheduleEnabled != 0);
}

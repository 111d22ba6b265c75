#include "schedule/win32/SchedulePoller.h"
#include "panel/SchedulerPage.h"

#include <commctrl.h>

#include "base/AppState.h"
#include "base/win32/Controls.h"
#include "base/win32/Shell.h"
#include "res/resource.h"
#include "schedule/ScheduleRules.h"

namespace {

constexpr char pickerFormat[] = "dd/MM/yy  HH:mm";

// Set while validateSchedule runs: the pickers and the Duration field it writes notify the page, and those
// notifications are the program's own, not the user's.
bool validatingSchedule;

SYSTEMTIME toSystemTime(const platform::LocalTime& t) {
  return {static_cast<WORD>(t.year), static_cast<WORD>(t.month), static_cast<WORD>(t.dayOfWeek),
          static_cast<WORD>(t.day), static_cast<WORD>(t.hour), static_cast<WORD>(t.minute),
          static_cast<WORD>(t.second), static_cast<WORD>(t.milliseconds)};
}

platform::LocalTime fromSystemTime(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

uint64_t pickerTime(int control) {
  SYSTEMTIME time{};
  SendDlgItemMessageA(app.schedulerPage, control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return schedule::wholeMinutes(fromSystemTime(time));
}

void showInPicker(HWND page, int control, uint64_t fileTime) {
  SYSTEMTIME time = toSystemTime(schedule::localFromFileTime(fileTime));
  SendDlgItemMessageA(page, control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

void switchOff() {
  if (app.scheduleEnabled) {
    app.scheduleEnabled = 0;
    setChecked(app.schedulerPage, IDC_SCHEDULE_ACTIVATE, false);
  }
}

void initialise(HWND page) {
  validatingSchedule = true;  // setting the pickers must not count as the user touching them
  app.schedulerPage = page;
  app.scheduleChannelCombo = GetDlgItem(page, IDC_SCHEDULE_CHANNEL);
  SendDlgItemMessageA(page, IDC_SCHEDULE_START, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(pickerFormat));
  SendDlgItemMessageA(page, IDC_SCHEDULE_END, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(pickerFormat));
  showInPicker(page, IDC_SCHEDULE_START, app.scheduleStart);
  showInPicker(page, IDC_SCHEDULE_END, app.scheduleEnd);
  setChecked(page, IDC_SCHEDULE_SHUTDOWN, app.shutdownAfterSchedule != 0);
  validatingSchedule = false;
}

// Any touch of the times switches an active schedule off; Activate is ticked again once the verdict allows.
void timesTouched(bool durationFromTimes) {
  if (validatingSchedule) return;
  if (app.scheduleEnabled) toggleSchedule(true);
  validateSchedule(durationFromTimes);
}

void onCommand(HWND page, int control, int code) {
  switch (control) {
    case IDC_SCHEDULE_ACTIVATE:
      toggleSchedule(true);
      break;
    case IDC_SCHEDULE_DURATION:
      if (code == EN_SETFOCUS) selectAllLater(page, control);
      timesTouched(false);
      break;
    case IDC_SCHEDULE_CHANNEL:
      if (code == CBN_SELCHANGE) app.scheduleChannel = comboSelection(page, control);
      break;
  }
}

}  // namespace

void validateSchedule(bool durationFromTimes) {
  HWND page = app.schedulerPage;
  validatingSchedule = true;
  app.scheduleStart = pickerTime(IDC_SCHEDULE_START);
  app.scheduleEnd = pickerTime(IDC_SCHEDULE_END);
  const uint64_t now = schedule::wholeMinutes(platform::localTime());
  int64_t duration;
  if (durationFromTimes) {
    duration = schedule::durationFromTimes(app.scheduleStart, app.scheduleEnd);
    setSignedField(page, IDC_SCHEDULE_DURATION, schedule::durationShown(duration));
  } else {
    UINT minutes = unsignedField(page, IDC_SCHEDULE_DURATION);
    duration = minutes;
    app.scheduleEnd = schedule::endFromDuration(app.scheduleStart, minutes);
    showInPicker(page, IDC_SCHEDULE_END, app.scheduleEnd);
  }
  schedule::Verdict verdict = schedule::check(app.scheduleStart, app.scheduleEnd, now, duration);
  if (!schedule::allowsActivation(verdict)) switchOff();
  enableControl(page, IDC_SCHEDULE_ACTIVATE, schedule::allowsActivation(verdict));
  showScheduleStatus("%s", schedule::verdictText(verdict));
  validatingSchedule = false;
}

INT_PTR CALLBACK schedulerPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(page);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == IDC_SCHEDULE_START || header->idFrom == IDC_SCHEDULE_END) timesTouched(true);
      return TRUE;
    }
    case WM_COMMAND:
      onCommand(page, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

void scheduleEnded() {
  if (isChecked(app.schedulerPage, IDC_SCHEDULE_SHUTDOWN)) PostMessageA(app.mainWindow, WM_COMMAND, IDM_SHUTDOWN, 0);
}

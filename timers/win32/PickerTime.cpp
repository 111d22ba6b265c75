/*
 * Carries dates and times between a dialog's picker controls and local file times. Reading goes
 * through picked and localOf, and showing takes the opposite way. pickedMidnight and pickedMinutes
 * give the day and the minutes apart, the form in which setTimes takes them.
 */
#include "timers/win32/PickerTime.h"

#include <commctrl.h>

#include "schedule/ScheduleRules.h"

namespace timers {

namespace {

constexpr int minutesPerHour = 60;

SYSTEMTIME picked(HWND dialog, int control) {
  // Zeroed so that a control that fills nothing in gives zeros, not stray values.
  SYSTEMTIME time{};
  SendDlgItemMessageA(dialog, control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return time;
}

platform::LocalTime localOf(const SYSTEMTIME& t) {
  // Filled by position, so the order must match the fields of LocalTime.
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

}  // namespace

uint64_t pickedTime(HWND dialog, int control) { return schedule::wholeMinutes(localOf(picked(dialog, control))); }

void showPickedTime(HWND dialog, int control, uint64_t fileTime) {
  const platform::LocalTime t = schedule::localFromFileTime(fileTime);
  SYSTEMTIME time{static_cast<WORD>(t.year), static_cast<WORD>(t.month), static_cast<WORD>(t.dayOfWeek),
                  static_cast<WORD>(t.day), static_cast<WORD>(t.hour), static_cast<WORD>(t.minute), 0, 0};
  SendDlgItemMessageA(dialog, control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

uint64_t pickedMidnight(HWND dialog, int control) {
  platform::LocalTime day = localOf(picked(dialog, control));
  day.hour = day.minute = 0;
  return schedule::wholeMinutes(day);
}

int pickedMinutes(HWND dialog, int control) {
  const SYSTEMTIME time = picked(dialog, control);
  // Ignores the date the control also holds; 20:30 gives 1230.
  return time.wHour * minutesPerHour + time.wMinute;
}

}  // namespace timers

// A date-time picker's value as the timers keep times: a local file time in whole minutes, with no
// conversion between zones, as the Scheduler page's pickers do.
#pragma once

#include <cstdint>

#include <windows.h>

namespace timers {

uint64_t pickedTime(HWND dialog, int control);
void showPickedTime(HWND dialog, int control, uint64_t fileTime);
// The picker's date at midnight, and its time of day in minutes.
uint64_t pickedMidnight(HWND dialog, int control);
int pickedMinutes(HWND dialog, int control);

}  // namespace timers

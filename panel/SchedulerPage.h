// The Scheduler page on the control panel: the one scheduled recording's channel, times and check.
#pragma once

#include <windows.h>

INT_PTR CALLBACK schedulerPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Reads the two pickers, brings the duration and the end into agreement in the given direction, checks the
// programme, shows the verdict and enables Activate only for a valid one. Runs on the interface thread.
void validateSchedule(bool durationFromTimes);
// The programme is over: its recording stopped at the end time or was ended by the driver, or it never
// started before the end time. The shutdown follows when it was asked for.
void scheduleEnded();

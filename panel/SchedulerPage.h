// The Scheduler page on the control panel: the one scheduled recording's channel, times and check.
#pragma once

#include <windows.h>

INT_PTR CALLBACK schedulerPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The Exit && Shutdown box's state, into the settings.
void collectSchedulerPageValues();

// The About box, opened from the Capture page.
#pragma once

#include <windows.h>

INT_PTR CALLBACK aboutProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

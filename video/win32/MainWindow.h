// The main video window: a borderless, resizable popup covered by the capture window, kept at 4:3 and on
// the screen, answering the keys, the mouse, the popup menus and the commands.
#pragma once

#include <windows.h>

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

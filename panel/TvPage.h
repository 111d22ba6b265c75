// The TV page: the channel editor and the card's set-up, and the scan it starts.
#pragma once

#include <windows.h>

INT_PTR CALLBACK tvPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

void toggleAltAddress(bool flip);
void toggleHighQuality(bool flip);

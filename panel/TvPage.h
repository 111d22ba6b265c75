// The TV page: the channel editor and the card's set-up, and the scan it starts.
#pragma once

#include <atomic>
#include <cstdint>

#include <windows.h>

INT_PTR CALLBACK tvPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// 1 while the scan runs; the page clears it to ask the scan to stop.
extern std::atomic<int32_t> scanning;

// Appends "Channel<n>" with the frequency, shows it without switching while a scan runs, and rebuilds
// the channel pickers; a full list is refused with a word in the status line (false). Interface thread
// only.
bool addChannel(uint32_t frequency);
// Asks the running scan to stop: the Scan button is disabled and the status line says so until the scan
// has ended. Interface thread only.
void stopScan();
// The scan thread has ended: the Scan button comes back unchecked, and enabled unless the tuner is "NONE".
// Interface thread only.
void scanEnded();
void toggleAltAddress(bool flip);
void toggleHighQuality(bool flip);

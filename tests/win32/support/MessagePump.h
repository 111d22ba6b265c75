// Running the calling thread's messages while a test waits: for timers, the capture driver's frames and
// the work other threads carry over to this one.
#pragma once

#include <functional>

#include <windows.h>

// Runs the thread's messages until done() holds, looking after each one; false when the limit passed first.
bool pumpUntil(const std::function<bool()>& done, DWORD limitMs = 10000);
// Runs the thread's messages for the given time.
void pumpFor(DWORD milliseconds);

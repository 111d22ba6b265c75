// The application core's services for the rest of the shell: worker threads, the quit request, the two
// text outputs into the control panel, and carrying work over to the interface thread.
#pragma once

#include <functional>

#include <windows.h>

using ThreadRoutine = void (*)();

// Starts a thread on routine with the default stack size and returns its handle, for the caller to wait
// on or to close.
HANDLE startThread(ThreadRoutine routine);
// The same for a thread nobody waits for: its handle is closed at once, so none is left behind.
void startDetachedThread(ThreadRoutine routine);
// Posts the quit message, unless a recording runs.
void requestQuit();
// Formats into 256 bytes and sets the text of the Capture page's Info field (1014).
void showInfo(const char* format, ...);
// Formats into 256 bytes and sets the text of the Scheduler page's status line (1063).
void showScheduleStatus(const char* format, ...);

// Creates the interface thread's courier window; call once on the interface thread before any worker.
void createInterfaceCourier(HINSTANCE instance);
// Runs work on the interface thread and returns when it is done there. Called on the interface thread
// itself (or before the courier exists), it runs the work at once.
void runOnInterfaceThread(const std::function<void()>& work);

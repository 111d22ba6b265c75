// The application core's services for the rest of the shell: worker threads, the quit request, the
// shut-down command and the two text outputs into the control panel.
#pragma once

#include <windows.h>

#include "platform/win32/OwnedHandles.h"

using ThreadRoutine = void (*)();

// Starts a thread on routine with the default stack size and returns its handle, for the caller to wait
// on; the handle is closed when the caller lets it go.
win::KernelHandle startThread(ThreadRoutine routine);
// The same for a thread nobody waits for: its handle is closed at once, so none is left behind.
void startDetachedThread(ThreadRoutine routine);
// Posts the quit message, unless a recording runs.
void requestQuit();
// The Shut Down command belongs to the teardown, which only the composition root can reach: start-up
// puts it here, and the main window's menu runs it through this entry.
using ShellCommand = void (*)();
void setShutdownCommand(ShellCommand command);
// Runs the stored shut-down command; nothing before one is stored.
void runShutdownCommand();
// Formats into 256 bytes and sets the text of the Capture page's Info field (1014).
void showInfo(const char* format, ...);
// Formats into 256 bytes and sets the text of the Scheduler page's status line (1063).
void showScheduleStatus(const char* format, ...);

// The shell's services for every layer: worker threads, the quit request, the commands that belong to the
// layers above (filled in by the composition root), and the two text outputs that the control panel shows.
#pragma once

#include <windows.h>

#include "platform/win32/OwnedHandles.h"

using ThreadRoutine = void (*)();

// Starts a thread on routine with the default stack size and returns its handle, for the caller to wait
// on; the handle is closed when the caller lets it go. An empty handle when no thread could be started.
win::KernelHandle startThread(ThreadRoutine routine);
// The same for a thread nobody waits for: its handle is closed at once. False when it could not start.
bool startDetachedThread(ThreadRoutine routine);
// Sets a thread timer with no window (SetTimer); 0 when the system would not set one.
UINT_PTR startTimer(UINT milliseconds, TIMERPROC routine);
// Posts the quit message, unless a recording runs.
void requestQuit();

// Threads and timers as the shell takes them from the system: in one place, so that a test can have the
// system refuse one and see what the program makes of it.
struct SystemResources {
  HANDLE (*beginThread)(ThreadRoutine routine);
  UINT_PTR (*setTimer)(UINT milliseconds, TIMERPROC routine);
};
// Replaces them until restored; the shell's own are the system's.
void replaceSystemResources(const SystemResources& resources);
void restoreSystemResources();

// What a lower layer asks of a higher one. The composition root fills each in; one that is not filled in
// does nothing.
enum class ShellCommand {
  shutDown,     // the teardown, then the system's shutdown
  exit,         // the Exit button's command
  toggleMosaic, // the Mosaic button's command
  togglePanel,  // the control panel on or off, with its menu mark
  showPanel,    // the panel's window shown, as a recording shows it...
  hidePanel,    // ...and hidden again after it, leaving the setting alone
  showTimers,   // the Timers dialog
  showGuide,    // the Guide window
};
using CommandRoutine = void (*)();
void setShellCommand(ShellCommand command, CommandRoutine routine);
void runShellCommand(ShellCommand command);
// Runs it on the interface thread once the message being handled is done, as a posted command would.
void postShellCommand(ShellCommand command);

// The two text outputs: the Capture page's Info field and the Scheduler page's status line, which the
// pages fill in once they exist; before that the texts go nowhere.
using TextSink = void (*)(const char* text);
void setInfoSink(TextSink sink);
void setScheduleStatusSink(TextSink sink);
// Formats into 256 bytes and shows the text in the Info field.
void showInfo(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Formats into 256 bytes and shows the text in the Scheduler page's status line.
void showScheduleStatus(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

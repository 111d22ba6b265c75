#include "base/win32/Shell.h"

#include <process.h>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "base/win32/InterfaceThread.h"

namespace {

constexpr int commandCount = static_cast<int>(ShellCommand::showGuide) + 1;
CommandRoutine commands[commandCount];
TextSink infoSink;
TextSink scheduleStatusSink;

unsigned __stdcall threadEntry(void* routine) {
  reinterpret_cast<ThreadRoutine>(routine)();
  return 0;
}

// _beginthreadex rather than CreateThread, so the C runtime is set up for the thread.
HANDLE beginRuntimeThread(ThreadRoutine routine) {
  return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, threadEntry, reinterpret_cast<void*>(routine), 0, nullptr));
}

UINT_PTR setWindowlessTimer(UINT milliseconds, TIMERPROC routine) { return SetTimer(nullptr, 0, milliseconds, routine); }

constexpr SystemResources systemsOwn{beginRuntimeThread, setWindowlessTimer};
SystemResources resources = systemsOwn;

void showIn(TextSink sink, const char* format, va_list arguments) {
  if (!sink) return;
  Text text;
  formatInto(text.chars, sizeof text.chars, format, arguments);
  sink(text.chars);
}

}  // namespace

win::KernelHandle startThread(ThreadRoutine routine) { return win::KernelHandle(resources.beginThread(routine)); }

bool startDetachedThread(ThreadRoutine routine) {
  win::KernelHandle thread = startThread(routine);  // closed here: the thread runs on without it
  return thread.valid();
}

UINT_PTR startTimer(UINT milliseconds, TIMERPROC routine) { return resources.setTimer(milliseconds, routine); }

void replaceSystemResources(const SystemResources& replacement) { resources = replacement; }
void restoreSystemResources() { resources = systemsOwn; }

void requestQuit() {
  if (!app.recording) PostQuitMessage(0);
}

void setShellCommand(ShellCommand command, CommandRoutine routine) { commands[static_cast<int>(command)] = routine; }

void runShellCommand(ShellCommand command) {
  if (CommandRoutine routine = commands[static_cast<int>(command)]) routine();
}

void postShellCommand(ShellCommand command) {
  postToInterfaceThread([command] { runShellCommand(command); });
}

void setInfoSink(TextSink sink) { infoSink = sink; }
void setScheduleStatusSink(TextSink sink) { scheduleStatusSink = sink; }

void showInfo(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  showIn(infoSink, format, arguments);
  va_end(arguments);
}

void showScheduleStatus(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  showIn(scheduleStatusSink, format, arguments);
  va_end(arguments);
}

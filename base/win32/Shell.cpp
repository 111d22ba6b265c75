#include "base/win32/Shell.h"

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "res/resource.h"

#include <process.h>

namespace {

ShellCommand shutdownCommand;

unsigned __stdcall threadEntry(void* routine) {
  reinterpret_cast<ThreadRoutine>(routine)();
  return 0;
}

void setFieldText(HWND page, int control, const char* format, va_list arguments) {
  char text[textSize];
  formatInto(text, sizeof text, format, arguments);
  SetDlgItemTextA(page, control, text);
}

}  // namespace

win::KernelHandle startThread(ThreadRoutine routine) {
  // _beginthreadex rather than CreateThread, so the C runtime is set up for the thread.
  return win::KernelHandle(reinterpret_cast<HANDLE>(
      _beginthreadex(nullptr, 0, threadEntry, reinterpret_cast<void*>(routine), 0, nullptr)));
}

void startDetachedThread(ThreadRoutine routine) {
  win::KernelHandle thread = startThread(routine);  // closed here: the thread runs on without it
}

void requestQuit() {
  if (!app.recording) PostQuitMessage(0);
}

void setShutdownCommand(ShellCommand command) { shutdownCommand = command; }

void runShutdownCommand() {
  if (shutdownCommand) shutdownCommand();
}

void showInfo(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  setFieldText(app.capturePage, IDC_CAPTURE_INFO, format, arguments);
  va_end(arguments);
}

void showScheduleStatus(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  setFieldText(app.schedulerPage, IDC_SCHEDULE_STATUS, format, arguments);
  va_end(arguments);
}

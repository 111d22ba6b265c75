// A program the benchmark starts in its own folder, and what can be read of it from outside: its main
// window, the processor time it used and its working set.
#pragma once

#include <windows.h>

#include <cstdint>

namespace bench {

class WatchedProcess {
 public:
  // Starts commandLine in the current folder; started() tells whether it ran.
  explicit WatchedProcess(const char* commandLine);
  ~WatchedProcess();
  WatchedProcess(const WatchedProcess&) = delete;
  WatchedProcess& operator=(const WatchedProcess&) = delete;

  bool started() const { return info.hProcess != nullptr; }
  // The process's visible top-level window of the class, waited for up to timeoutMilliseconds.
  HWND waitForWindow(const char* windowClass, DWORD timeoutMilliseconds) const;
  // User and kernel time together, in milliseconds.
  double processorMilliseconds() const;
  uint64_t workingSetBytes() const;
  // The drawing objects (GDI) and window objects (USER) the process holds; 0 where the platform does not say.
  DWORD gdiObjects() const;
  DWORD userObjects() const;
  bool waitForExit(DWORD timeoutMilliseconds) const;

 private:
  PROCESS_INFORMATION info{};
};

}  // namespace bench

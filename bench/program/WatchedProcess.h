// A program the benchmark starts in its own folder, and what can be read of it from outside: its main
// window, the processor time it used and its working set.
#pragma once

#include <windows.h>

#include <cstdint>

namespace bench {

class WatchedProcess {
 public:
  // Starts commandLine in the current folder, with one more environment variable ("NAME=value") when
  // given; started() tells whether it ran.
  explicit WatchedProcess(const char* commandLine, const char* variable = nullptr);
  ~WatchedProcess();
  WatchedProcess(const WatchedProcess&) = delete;
  WatchedProcess& operator=(const WatchedProcess&) = delete;

  bool started() const { return info.hProcess != nullptr; }
  // The process's visible top-level window of the class, waited for up to timeoutMilliseconds.
  HWND waitForWindow(const char* windowClass, DWORD timeoutMilliseconds) const;
  // User and kernel time together, in milliseconds.
  double processorMilliseconds() const;
  uint64_t workingSetBytes() const;
  bool waitForExit(DWORD timeoutMilliseconds) const;

 private:
  PROCESS_INFORMATION info{};
};

}  // namespace bench

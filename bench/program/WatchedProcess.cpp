#include "bench/program/WatchedProcess.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <cstring>
#include <string>

namespace bench {

namespace {

struct WindowSearch {
  DWORD processId;
  const char* windowClass;
  HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64];
  if (owner != search->processId || !IsWindowVisible(window) || !GetClassNameA(window, name, sizeof name) ||
      lstrcmpiA(name, search->windowClass) != 0)
    return TRUE;
  search->found = window;
  return FALSE;
}

double milliseconds(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 10000.0;  // 100 ns units
}

// This process's environment with the variable added, or set anew where it is already there.
std::string environmentWith(const char* variable) {
  const char* equals = strchr(variable, '=');
  const size_t nameLength = equals ? static_cast<size_t>(equals - variable) + 1 : strlen(variable);
  std::string block;
  char* strings = GetEnvironmentStringsA();
  for (const char* entry = strings; *entry; entry += strlen(entry) + 1) {
    if (_strnicmp(entry, variable, nameLength) != 0) block.append(entry).push_back('\0');
  }
  FreeEnvironmentStringsA(strings);
  block.append(variable).push_back('\0');
  block.push_back('\0');
  return block;
}

}  // namespace

WatchedProcess::WatchedProcess(const char* commandLine, const char* variable) {
  std::string line = commandLine;
  std::string environment = variable ? environmentWith(variable) : std::string();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, variable ? &environment[0] : nullptr, nullptr,
                      &startup, &info))
    info = PROCESS_INFORMATION{};
}

WatchedProcess::~WatchedProcess() {
  if (!started()) return;
  if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
}

HWND WatchedProcess::waitForWindow(const char* windowClass, DWORD timeoutMilliseconds) const {
  const DWORD start = GetTickCount();
  while (started()) {
    WindowSearch search{info.dwProcessId, windowClass, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (GetTickCount() - start > timeoutMilliseconds) break;
    Sleep(1);
  }
  return nullptr;
}

// The sum over the process's threads: Wine answers another process's own times with zeros, but reads
// each of its threads' times from the system.
double WatchedProcess::processorMilliseconds() const {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  double total = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != info.dwProcessId) continue;
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    FILETIME created, ended, kernel, user;
    if (thread && GetThreadTimes(thread, &created, &ended, &kernel, &user))
      total += milliseconds(kernel) + milliseconds(user);
    if (thread) CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return total;
}

uint64_t WatchedProcess::workingSetBytes() const {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(info.hProcess, &counters, sizeof counters)) return 0;
  return counters.WorkingSetSize;
}

bool WatchedProcess::waitForExit(DWORD timeoutMilliseconds) const {
  return started() && WaitForSingleObject(info.hProcess, timeoutMilliseconds) == WAIT_OBJECT_0;
}

}  // namespace bench

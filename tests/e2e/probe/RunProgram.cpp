#include "tests/e2e/probe/RunProgram.h"

#include "tests/e2e/probe/JsonLine.h"

#include <vector>

int runProgram(const ProbeOptions& options) {
  if (options.arguments.size() != 1) {
    printError(L"usage: run COMMANDLINE");
    return 2;
  }
  std::vector<wchar_t> commandLine(options.arguments[0].begin(), options.arguments[0].end());
  commandLine.push_back(L'\0');
  std::vector<wchar_t> desktop(options.desktop.begin(), options.desktop.end());
  desktop.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // A new process opens the desktop named here, not the one its parent's thread was moved to.
  if (!options.desktop.empty()) startup.lpDesktop = desktop.data();
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return printError(L"cannot start " + options.arguments[0]);
  CloseHandle(process.hThread);
  DWORD waited = WaitForSingleObject(process.hProcess, options.timeoutMs);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  if (waited != WAIT_OBJECT_0) return printError(L"timeout: the program still runs");
  JsonLine().number("exit", static_cast<long long>(code)).print();
  return 0;
}

// ZeloProbe.exe: looks at and pokes the windows of a program running under Wine in the same prefix, from
// a test outside it. See tests/e2e/README.md for the commands and the output.
#include "tests/e2e/probe/Commands.h"
#include "tests/e2e/probe/JsonLine.h"
#include "tests/e2e/probe/ProbeOptions.h"
#include "tests/e2e/probe/WindowFinder.h"

#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int usageExitCode = 2;

std::vector<std::wstring> commandLineArguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  for (int i = 1; words && i < count; ++i) arguments.emplace_back(words[i]);
  if (words) LocalFree(words);
  return arguments;
}

}  // namespace

int main() {
  // Plain "\n" line ends for the reader on the other side.
  _setmode(_fileno(stdout), _O_BINARY);
  ProbeOptions options;
  std::wstring error;
  if (!parseOptions(commandLineArguments(), options, error)) {
    printError(error);
    return usageExitCode;
  }
  if (!options.desktop.empty() && !useDesktop(options.desktop, error)) return printError(error);
  return runCommand(options);
}

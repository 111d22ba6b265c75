#include "tests/e2e/probe/Commands.h"

#include "tests/e2e/probe/JsonLine.h"
#include "tests/e2e/probe/MessageNames.h"
#include "tests/e2e/probe/RunProgram.h"
#include "tests/e2e/probe/WindowFinder.h"
#include "tests/e2e/probe/WindowReader.h"

#include <string>

namespace {

constexpr int done = 0;
constexpr int failed = 1;
constexpr int usage = 2;
constexpr DWORD pollMs = 50;
// lParam bits of a key message: repeat count 1, the scan code, and for a release the previous-state and
// transition bits.
constexpr LPARAM keyRepeatOnce = 1;
constexpr int keyScanShift = 16;
constexpr LPARAM keyReleased = static_cast<LPARAM>(0xC0000000u);

int usageError(const std::wstring& message) {
  printError(message);
  return usage;
}

HWND target(const ProbeOptions& options) {
  std::wstring error;
  HWND window = findWindow(options, error);
  if (!window) printError(error);
  return window;
}

bool argumentNumbers(const ProbeOptions& options, size_t first, size_t count, long long* values) {
  if (options.arguments.size() < first + count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!parseNumber(options.arguments[first + i], values[i])) return false;
  }
  return true;
}

int list(const ProbeOptions&) {
  for (HWND window : topLevelWindows()) describe(window).print();
  return done;
}

int info(const ProbeOptions& options) {
  HWND window = target(options);
  if (!window) return failed;
  describe(window).print();
  return done;
}

int children(const ProbeOptions& options) {
  HWND window = target(options);
  if (!window) return failed;
  for (HWND child : descendants(window)) describe(child).print();
  return done;
}

// send|post MESSAGE WPARAM LPARAM, numbers only: pointers do not cross processes.
int sendOrPost(const ProbeOptions& options) {
  UINT message = 0;
  long long parameters[2] = {0, 0};
  size_t numbers = options.arguments.empty() ? 0 : options.arguments.size() - 1;
  if (options.arguments.empty() || numbers > 2 || !messageFromText(options.arguments[0], message) ||
      !argumentNumbers(options, 1, numbers, parameters)) {
    return usageError(L"usage: send|post MESSAGE [WPARAM [LPARAM]]");
  }
  HWND window = target(options);
  if (!window) return failed;
  WPARAM wParam = static_cast<WPARAM>(parameters[0]);
  LPARAM lParam = static_cast<LPARAM>(parameters[1]);
  if (options.command == L"post") {
    if (!PostMessageW(window, message, wParam, lParam)) return printError(L"post failed");
    JsonLine().flag("posted", true).print();
    return done;
  }
  LRESULT result = 0;
  if (!sendWithin(window, message, wParam, lParam, result)) return printError(L"send failed");
  JsonLine().number("result", static_cast<long long>(result)).print();
  return done;
}

// command ID [CODE]: posts WM_COMMAND to the window as its control ID (or a menu or accelerator) would.
int command(const ProbeOptions& options) {
  long long values[2] = {0, 0};
  if (!argumentNumbers(options, 0, options.arguments.size() > 1 ? 2 : 1, values)) {
    return usageError(L"usage: command ID [NOTIFICATION]");
  }
  HWND window = target(options);
  if (!window) return failed;
  int id = static_cast<int>(values[0]);
  HWND control = GetDlgItem(window, id);
  WPARAM wParam = MAKEWPARAM(id, static_cast<WORD>(values[1]));
  if (!PostMessageW(window, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(control))) return printError(L"post failed");
  JsonLine().flag("posted", true).raw("control", jsonHandle(control)).print();
  return done;
}

// click: a button press, posted so that a dialog the button opens does not hold the probe.
int click(const ProbeOptions& options) {
  HWND window = target(options);
  if (!window) return failed;
  if (!PostMessageW(window, BM_CLICK, 0, 0)) return printError(L"post failed");
  JsonLine().flag("posted", true).print();
  return done;
}

// select INDEX: a combo box selection as the user makes it, with the parent told of the change.
int select(const ProbeOptions& options) {
  long long index = 0;
  if (!argumentNumbers(options, 0, 1, &index)) return usageError(L"usage: select INDEX");
  HWND combo = target(options);
  if (!combo) return failed;
  LRESULT result = 0;
  if (!sendWithin(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0, result)) return printError(L"send failed");
  WPARAM wParam = MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE);
  PostMessageW(GetParent(combo), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(combo));
  JsonLine().number("selection", static_cast<long long>(result)).print();
  return done;
}

// key KEY [down|up|press]: key messages posted to the window; modifiers are not down for it.
int key(const ProbeOptions& options) {
  UINT code = 0;
  std::wstring action = options.arguments.size() > 1 ? options.arguments[1] : L"press";
  if (options.arguments.empty() || !virtualKeyFromText(options.arguments[0], code) ||
      (action != L"down" && action != L"up" && action != L"press")) {
    return usageError(L"usage: key KEY [down|up|press]");
  }
  HWND window = target(options);
  if (!window) return failed;
  LPARAM lParam = keyRepeatOnce | (static_cast<LPARAM>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC)) << keyScanShift);
  bool ok = true;
  if (action != L"up") ok = PostMessageW(window, WM_KEYDOWN, code, lParam) && ok;
  if (action != L"down") ok = PostMessageW(window, WM_KEYUP, code, lParam | keyReleased) && ok;
  if (!ok) return printError(L"post failed");
  JsonLine().number("key", code).print();
  return done;
}

int setText(const ProbeOptions& options) {
  if (options.arguments.size() != 1) return usageError(L"usage: settext TEXT");
  HWND window = target(options);
  if (!window) return failed;
  LRESULT result = 0;
  if (!sendWithin(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(options.arguments[0].c_str()), result)) {
    return printError(L"send failed");
  }
  JsonLine().number("result", static_cast<long long>(result)).print();
  return done;
}

int close(const ProbeOptions& options) {
  HWND window = target(options);
  if (!window) return failed;
  if (!PostMessageW(window, WM_CLOSE, 0, 0)) return printError(L"post failed");
  JsonLine().flag("posted", true).print();
  return done;
}

// sizing EDGE L T R B, moving L T R B: the platform carries the RECT across and back.
int sizingOrMoving(const ProbeOptions& options) {
  bool sizing = options.command == L"sizing";
  long long values[5] = {};
  size_t count = sizing ? 5 : 4;
  if (options.arguments.size() != count || !argumentNumbers(options, 0, count, values)) {
    return usageError(sizing ? L"usage: sizing EDGE LEFT TOP RIGHT BOTTOM" : L"usage: moving LEFT TOP RIGHT BOTTOM");
  }
  const long long* edges = sizing ? values + 1 : values;
  RECT rect{static_cast<LONG>(edges[0]), static_cast<LONG>(edges[1]), static_cast<LONG>(edges[2]),
            static_cast<LONG>(edges[3])};
  HWND window = target(options);
  if (!window) return failed;
  LRESULT result = 0;
  UINT message = sizing ? WM_SIZING : WM_MOVING;
  WPARAM edge = sizing ? static_cast<WPARAM>(values[0]) : 0;
  if (!sendWithin(window, message, edge, reinterpret_cast<LPARAM>(&rect), result)) return printError(L"send failed");
  JsonLine().number("result", static_cast<long long>(result)).raw("rect", jsonRect(rect)).print();
  return done;
}

// wait: until the window exists (and is visible with --visible); wait-gone: until it does not.
int wait(const ProbeOptions& options) {
  bool untilGone = options.command == L"wait-gone";
  DWORD start = GetTickCount();
  for (;;) {
    std::wstring error;
    HWND window = findWindow(options, error);
    if (window && !untilGone) {
      describe(window).print();
      return done;
    }
    if (!window && untilGone) {
      JsonLine().flag("gone", true).print();
      return done;
    }
    if (GetTickCount() - start >= options.timeoutMs) return printError(L"timeout: " + (untilGone ? L"still there" : error));
    Sleep(pollMs);
  }
}

// focus: where the desktop's keys go now: the foreground thread's focus window (its active window when
// no control has the focus) as a window line, with the active window's handle beside it.
int focus(const ProbeOptions&) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  if (!GetGUIThreadInfo(0, &thread)) return printError(L"no foreground thread");
  HWND window = thread.hwndFocus ? thread.hwndFocus : thread.hwndActive;
  if (!window) return printError(L"no window has the focus");
  describe(window).raw("active", jsonHandle(thread.hwndActive)).print();
  return done;
}

// terminate: ends the process that owns the window at once, as a crash would.
int terminate(const ProbeOptions& options) {
  HWND window = target(options);
  if (!window) return failed;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
  bool ended = process && TerminateProcess(process, 1);
  if (process) CloseHandle(process);
  if (!ended) return printError(L"cannot terminate");
  JsonLine().number("terminated", pid).print();
  return done;
}

struct Command {
  const wchar_t* name;
  int (*run)(const ProbeOptions&);
};

constexpr Command commands[] = {
  {L"list", list}, {L"info", info}, {L"children", children}, {L"send", sendOrPost}, {L"post", sendOrPost},
  {L"command", command}, {L"click", click}, {L"select", select}, {L"key", key}, {L"settext", setText},
  {L"close", close}, {L"sizing", sizingOrMoving}, {L"moving", sizingOrMoving}, {L"wait", wait},
  {L"wait-gone", wait}, {L"terminate", terminate}, {L"run", runProgram}, {L"focus", focus},
};

// The commands that name no window.
bool needsNoWindow(int (*run)(const ProbeOptions&)) { return run == list || run == runProgram || run == focus; }

}  // namespace

int runCommand(const ProbeOptions& options) {
  for (const Command& entry : commands) {
    if (options.command != entry.name) continue;
    if (!needsNoWindow(entry.run) && !selectsWindow(options)) return usageError(L"no window named (--class, --title, --hwnd, --pid)");
    return entry.run(options);
  }
  return usageError(L"unknown command " + options.command);
}

#include "tests/e2e/probe/WindowFinder.h"

#include "tests/e2e/probe/WindowReader.h"

#include <commctrl.h>
#include <prsht.h>

namespace {

BOOL CALLBACK collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

bool sameText(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool matchesTopLevel(HWND window, const ProbeOptions& options) {
  if (!options.windowClass.empty() && !sameText(classOf(window), options.windowClass)) return false;
  if (options.hasTitle && textOf(window) != options.title) return false;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (options.pid && pid != options.pid) return false;
  return !options.visibleOnly || IsWindowVisible(window);
}

HWND findTopLevel(const ProbeOptions& options) {
  if (options.window) return IsWindow(options.window) ? options.window : nullptr;
  for (HWND window : topLevelWindows()) {
    if (matchesTopLevel(window, options)) return window;
  }
  return nullptr;
}

bool matchesControl(HWND window, const ProbeOptions& options) {
  if (options.hasId && GetDlgCtrlID(window) != options.id) return false;
  return options.childClass.empty() || sameText(classOf(window), options.childClass);
}

}  // namespace

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> descendants(HWND window) {
  std::vector<HWND> windows;
  EnumChildWindows(window, collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

HWND findWindow(const ProbeOptions& options, std::wstring& error) {
  HWND window = findTopLevel(options);
  if (!window) {
    error = L"no such window";
    return nullptr;
  }
  if (options.page >= 0) {
    LRESULT page = 0;
    if (!sendWithin(window, PSM_INDEXTOHWND, static_cast<WPARAM>(options.page), 0, page) || !page) {
      error = L"no such page";
      return nullptr;
    }
    window = reinterpret_cast<HWND>(page);
  }
  if (!options.hasId && options.childClass.empty()) return window;
  for (HWND child : descendants(window)) {
    if (matchesControl(child, options)) return child;
  }
  error = L"no such control";
  return nullptr;
}

bool useDesktop(const std::wstring& name, std::wstring& error) {
  HDESK desktop = OpenDesktopW(name.c_str(), 0, FALSE, GENERIC_ALL);
  if (desktop && SetThreadDesktop(desktop)) return true;
  error = L"cannot use desktop " + name;
  return false;
}

#include "base/win32/MessageBoxes.h"

#include <cstring>

namespace messagebox {

namespace {

constexpr char title[] = "Zelo";
constexpr char dialogClass[] = "#32770";
constexpr int classNameSize = 16;

bool unattendedRun = false;

// The box being shown on this thread, found as it is made; the timer that ends it reads it. Per thread,
// since a box runs its own message loop on the thread that shows it.
struct ShownBox {
  HHOOK hook = nullptr;
  HWND window = nullptr;
};
thread_local ShownBox shown;

LRESULT CALLBACK watchCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && !shown.window) {
    HWND created = reinterpret_cast<HWND>(wParam);
    char className[classNameSize] = "";
    GetClassNameA(created, className, sizeof className);
    if (strcmp(className, dialogClass) == 0) shown.window = created;
  }
  return CallNextHookEx(shown.hook, code, wParam, lParam);
}

// Without the hook's catch, the program's own box of this thread: a dialog titled with its name.
BOOL CALLBACK findOwnBox(HWND window, LPARAM found) {
  char className[classNameSize] = "", caption[classNameSize] = "";
  GetClassNameA(window, className, sizeof className);
  GetWindowTextA(window, caption, sizeof caption);
  if (strcmp(className, dialogClass) != 0 || strcmp(caption, title) != 0 || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// A thread timer: the box's own message loop dispatches it.
void CALLBACK endBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (!shown.window) EnumThreadWindows(GetCurrentThreadId(), findOwnBox, reinterpret_cast<LPARAM>(&shown.window));
  if (shown.window) EndDialog(shown.window, timedOut);
}

int show(const char* text, UINT icon) { return MessageBoxA(nullptr, text, title, MB_OK | MB_SETFOREGROUND | icon); }

}  // namespace

bool windowStationSeen() {
  USEROBJECTFLAGS flags{};
  DWORD needed = 0;
  HWINSTA station = GetProcessWindowStation();
  // A station whose flags cannot be read is taken as seen: its boxes keep waiting, as they always did.
  if (!station || !GetUserObjectInformationA(station, UOI_FLAGS, &flags, sizeof flags, &needed)) return true;
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

void setUnattended(bool unattended) { unattendedRun = unattended; }

int tellUser(const char* text, UINT icon) {
  return tellUserFor(text, icon, unattendedRun ? unattendedMilliseconds : 0);
}

int tellUserAndWait(const char* text, UINT icon) { return show(text, icon); }

int tellUserFor(const char* text, UINT icon, DWORD milliseconds) {
  if (!milliseconds) return show(text, icon);
  const ShownBox outer = shown;
  shown = ShownBox{};
  shown.hook = SetWindowsHookExA(WH_CBT, watchCreation, nullptr, GetCurrentThreadId());
  const UINT_PTR timer = SetTimer(nullptr, 0, milliseconds, endBox);
  const int result = show(text, icon);
  if (timer) KillTimer(nullptr, timer);
  if (shown.hook) UnhookWindowsHookEx(shown.hook);
  shown = outer;
  return result;
}

}  // namespace messagebox

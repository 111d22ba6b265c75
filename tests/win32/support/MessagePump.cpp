#include "tests/win32/support/MessagePump.h"

namespace {

constexpr DWORD idleWaitMs = 10;  // the longest a wait for the next message lasts before done() is asked again

}  // namespace

bool pumpUntil(const std::function<bool()>& done, DWORD limitMs) {
  const DWORD start = GetTickCount();
  MSG message;
  while (!done()) {
    if (GetTickCount() - start > limitMs) return false;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, idleWaitMs, QS_ALLINPUT);
    }
  }
  return true;
}

void pumpFor(DWORD milliseconds) { pumpUntil([] { return false; }, milliseconds); }

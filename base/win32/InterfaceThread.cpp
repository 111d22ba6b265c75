#include "base/win32/InterfaceThread.h"

#include <memory>

namespace {

constexpr UINT runWorkMessage = WM_APP + 1;
constexpr UINT runPostedWorkMessage = WM_APP + 2;
constexpr char courierClass[] = "ZeloCourier";
HWND courier;           // message-only window owned by the interface thread
DWORD interfaceThread;  // its thread id

LRESULT CALLBACK courierProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case runWorkMessage:
      (*reinterpret_cast<const std::function<void()>*>(lParam))();
      return 0;
    case runPostedWorkMessage: {
      std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
      (*work)();
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool createInterfaceCourier(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = courierProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = courierClass;
  RegisterClassA(&windowClass);
  courier = CreateWindowExA(0, courierClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  interfaceThread = GetCurrentThreadId();
  return courier != nullptr;
}

void destroyInterfaceCourier() {
  if (!courier) return;
  // Work posted but not yet run is run now, so none is lost and none leaks.
  MSG message;
  while (PeekMessageA(&message, courier, runPostedWorkMessage, runPostedWorkMessage, PM_REMOVE))
    DispatchMessageA(&message);
  DestroyWindow(courier);
  courier = nullptr;
}

bool onInterfaceThread() { return !courier || GetCurrentThreadId() == interfaceThread; }

void runOnInterfaceThread(const std::function<void()>& work) {
  if (onInterfaceThread()) {
    work();
    return;
  }
  SendMessageA(courier, runWorkMessage, 0, reinterpret_cast<LPARAM>(&work));
}

void postToInterfaceThread(std::function<void()> work) {
  if (!courier) {
    work();
    return;
  }
  auto queued = std::make_unique<std::function<void()>>(std::move(work));
  if (PostMessageA(courier, runPostedWorkMessage, 0, reinterpret_cast<LPARAM>(queued.get()))) queued.release();
}

#include "base/win32/InterfaceThread.h"

namespace {

constexpr UINT runWorkMessage = WM_APP + 1;
HWND courier;           // message-only window owned by the interface thread
DWORD interfaceThread;  // its thread id

LRESULT CALLBACK courierProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == runWorkMessage) {
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void createInterfaceCourier(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = courierProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "ZeloCourier";
  RegisterClassA(&windowClass);
  courier = CreateWindowExA(0, "ZeloCourier", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  interfaceThread = GetCurrentThreadId();
}

void runOnInterfaceThread(const std::function<void()>& work) {
  if (!courier || GetCurrentThreadId() == interfaceThread) {
    work();
    return;
  }
  SendMessageA(courier, runWorkMessage, 0, reinterpret_cast<LPARAM>(&work));
}

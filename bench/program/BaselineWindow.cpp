#include "bench/program/BaselineWindow.h"

namespace bench {

namespace {

constexpr char windowClass[] = "Zelo bench baseline";
constexpr int width = 320, height = 240;

LRESULT CALLBACK baselineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int runBaselineWindow(HINSTANCE instance) {
  WNDCLASSEXA record{};
  record.cbSize = sizeof record;
  record.lpfnWndProc = baselineProc;
  record.hInstance = instance;
  record.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  record.hbrBackground = CreateSolidBrush(baselineColour);
  record.lpszClassName = windowClass;
  RegisterClassExA(&record);
  CreateWindowExA(0, windowClass, windowClass, WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 0, 0, width, height, nullptr,
                  nullptr, instance, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

}  // namespace bench

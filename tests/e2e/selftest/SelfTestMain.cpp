// The stand-in's main window. The button copies the edit field into the echo line and turns the swatch
// green; WM_SIZING keeps the outer shape at 4:3 like the program's video window; closing writes the
// field and the press count to .\selftest.ini in the working directory, as the program writes its
// settings on the way out.
#include "tests/e2e/selftest/SelfTest.h"

#include <commctrl.h>
#include <prsht.h>

namespace {

constexpr wchar_t windowClass[] = L"ZeloSelfTest";
constexpr wchar_t settingsFile[] = L".\\selftest.ini";
constexpr int textChars = 256;

HWND sheet = nullptr;
int presses = 0;

void makeControls(HWND window) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  auto make = [&](const wchar_t* cls, DWORD style, int id, int x, int y, int w, int h, const wchar_t* text) {
    CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  };
  make(L"Edit", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, selftest::editId, 10, 10, 200, 24, L"");
  make(L"Button", BS_PUSHBUTTON | WS_TABSTOP, selftest::copyButtonId, 220, 10, 80, 24, L"Copy");
  make(L"Static", SS_LEFT, selftest::echoId, 10, 45, 300, 20, L"");
}

void onCopy(HWND window) {
  wchar_t text[textChars] = {};
  GetDlgItemTextW(window, selftest::editId, text, textChars);
  SetDlgItemTextW(window, selftest::echoId, text);
  ++presses;
  InvalidateRect(window, &selftest::swatch, FALSE);
}

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HBRUSH brush = CreateSolidBrush(presses ? selftest::swatchAfter : selftest::swatchBefore);
  FillRect(dc, &selftest::swatch, brush);
  DeleteObject(brush);
  EndPaint(window, &ps);
}

void keepFourByThree(RECT& rect) {
  rect.bottom = rect.top + (rect.right - rect.left) * 3 / 4;
}

void saveAndClose(HWND window) {
  wchar_t text[textChars] = {};
  wchar_t count[16];
  GetDlgItemTextW(window, selftest::editId, text, textChars);
  wsprintfW(count, L"%d", presses);
  WritePrivateProfileStringW(L"Main", L"Text", text, settingsFile);
  WritePrivateProfileStringW(L"Main", L"Presses", count, settingsFile);
  DestroyWindow(window);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      makeControls(window);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == selftest::copyButtonId && HIWORD(wParam) == BN_CLICKED) onCopy(window);
      return 0;
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_SIZING:
      keepFourByThree(*reinterpret_cast<RECT*>(lParam));
      return TRUE;
    case WM_CLOSE:
      saveAndClose(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  WNDCLASSW cls{};
  cls.lpfnWndProc = windowProc;
  cls.hInstance = instance;
  cls.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  cls.lpszClassName = windowClass;
  RegisterClassW(&cls);
  HWND window = CreateWindowExW(0, windowClass, L"Zelo self-test", WS_OVERLAPPEDWINDOW, 20, 20, 400, 300, nullptr,
                                nullptr, instance, nullptr);
  ShowWindow(window, show);
  sheet = selftest::createSheet(window);
  SetWindowPos(sheet, nullptr, 440, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (sheet && PropSheet_IsDialogMessage(sheet, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

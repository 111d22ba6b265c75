#include "virtualcard/capture/CaptureWindowClass.h"

#include <mutex>

#include "virtualcard/capture/CaptureHandlers.h"
#include "virtualcard/capture/CaptureMessages.h"
#include "virtualcard/capture/DriverModule.h"
#include "virtualcard/capture/MessageDescription.h"

namespace vcap {

namespace {

CaptureSession* sessionOf(HWND window) {
  return reinterpret_cast<CaptureSession*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT onCreate(HWND window, LPARAM lParam) {
  const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
  const auto* given = static_cast<const DriverConfig*>(create->lpCreateParams);
  // A window of the class made without capCreateCaptureWindowA reads the configuration itself.
  DriverConfig config = given ? *given : loadDriverConfig();
  auto* session = new CaptureSession(window, config);
  session->display.setPreviewFrameHook(
      [session](const FrameCanvas& frame, uint32_t phase) { deliverToFrameCallback(*session, frame, phase); });
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(session));
  return TRUE;
}

// A sequence still running when the window goes is ended, so its file is complete. One that runs on this
// thread, further up, ends at its next frame, and the session goes once the message that runs it returns.
void onDestroy(HWND window) {
  CaptureSession* session = sessionOf(window);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  if (!session) return;
  session->windowGone = true;
  if (session->sequence && session->sequence->runningHere()) session->sequence->requestStop();
  else if (session->sequence) stopSequence(*session);
  for (auto& ended : session->endedSequences) ended->stop();
  if (session->busy == 0) delete session;
}

LRESULT onCaptureMessage(CaptureSession* session, UINT message, WPARAM wParam, LPARAM lParam) {
  ++session->busy;
  LRESULT result = handleCaptureMessage(*session, message, wParam, lParam);
  if (--session->busy == 0 && session->windowGone) delete session;
  return result;
}

LRESULT CALLBACK captureWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    onCreate(window, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
  }
  CaptureSession* session = sessionOf(window);
  if (!session) return DefWindowProcA(window, message, wParam, lParam);
  if (isCaptureMessage(message)) return onCaptureMessage(session, message, wParam, lParam);
  switch (message) {
    case WM_TIMER: session->display.onTimer(); return 0;
    case WM_PAINT: session->display.onPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // every paint covers the whole update region
    case WM_SIZE: session->display.onSize(); return 0;
    case sequenceEndMessage: onSequenceEnd(*session); return 0;
    case WM_NCDESTROY: onDestroy(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool registerClass() {
  static std::once_flag once;
  static bool registered = false;
  std::call_once(once, [] {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = captureWindowProcedure;
    windowClass.hInstance = driverModule();
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = captureWindowClass;
    registered = RegisterClassA(&windowClass) != 0;
  });
  return registered;
}

}  // namespace

void unregisterCaptureWindowClass() { UnregisterClassA(captureWindowClass, driverModule()); }

HWND createCaptureWindow(const char* name, DWORD style, int x, int y, int width, int height, HWND parent, int id,
                         const DriverConfig& config) {
  if (!registerClass()) return nullptr;
  DriverConfig copy = config;
  return CreateWindowExA(0, captureWindowClass, name, style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), driverModule(), &copy);
}

}  // namespace vcap

#include "tests/win32/capture/CaptureTestSupport.h"

#include <commctrl.h>
#include <vfw.h>

#include "base/AppState.h"
#include "res/resource.h"

namespace test {

namespace {

constexpr const char* standInClass = "ZeloTestCapture";
constexpr const char* mainClass = "ZeloTestMain";

struct StandIn {
  int width, height;
  BOOL sequenceResult;
  bool endsWhileStarting;
  int messages;
  int sequenceCalls;
  CAPSTATUSCALLBACKA status;
};

LRESULT CALLBACK standInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<StandIn*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) {
    delete state;
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  }
  if (!state || message < WM_CAP_START || message > WM_CAP_START + 100)
    return DefWindowProcA(window, message, wParam, lParam);
  ++state->messages;
  if (message == WM_CAP_GET_STATUS) {
    auto* status = reinterpret_cast<CAPSTATUS*>(lParam);
    status->uiImageWidth = state->width;
    status->uiImageHeight = state->height;
    return TRUE;
  }
  if (message == WM_CAP_SET_CALLBACK_STATUSA) state->status = reinterpret_cast<CAPSTATUSCALLBACKA>(lParam);
  if (message == WM_CAP_SEQUENCE) {
    ++state->sequenceCalls;
    if (state->endsWhileStarting && state->status) {
      state->status(window, IDS_CAP_BEGIN, "begin");
      state->status(window, IDS_CAP_END, "end");
    }
    return state->sequenceResult;
  }
  return TRUE;
}

void registerClasses() {
  static bool done = false;
  if (done) return;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_DATE_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSA standIn{};
  standIn.lpfnWndProc = standInProc;
  standIn.hInstance = GetModuleHandleA(nullptr);
  standIn.lpszClassName = standInClass;
  RegisterClassA(&standIn);
  WNDCLASSA main{};
  main.lpfnWndProc = DefWindowProcA;
  main.hInstance = GetModuleHandleA(nullptr);
  main.lpszClassName = mainClass;
  main.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassA(&main);
  done = true;
}

void addField(HWND page, const char* windowClass, int id, DWORD style = 0) {
  CreateWindowExA(0, windowClass, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 20, page,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

HMENU createMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, IDM_START_CAPTURE, "Start Capture");
  AppendMenuA(menu, MF_STRING | MF_GRAYED, IDM_STOP_CAPTURE, "Stop Capture");
  AppendMenuA(menu, MF_STRING, IDM_FULL_SCREEN, "FullScreen");
  return menu;
}

// The fields of app that the controller and recording read and write, back at their start values.
void resetApp() {
  app.panelVisible = 1;
  app.showCaptureInfo = 0;
  app.autoNumber = 0;
  app.fullScreen = 0;
  app.audioFormat = 8;
  app.captureAudio = 1;
  app.avSync = 0;
  app.frameRate = 25;
  app.codecIndex = -1;
  app.recording = 0;
  app.atCaptureSize = 0;
  app.fullScreenBeforeRecording = 0;
  app.rectSavedForRecording = 0;
  app.panelVisibleAtRecordStart = 0;
  app.scheduledRecording = 0;
  app.scheduleEnabled = 0;
  app.scheduleStart = app.scheduleEnd = 0;
  app.captureDriveIndex = -1;
  app.captureWindow = nullptr;
  app.captureFileName = nullptr;
  app.instance = nullptr;
  app.mainWindow = app.videoWindow = app.panel = app.capturePage = app.schedulerPage = nullptr;
  app.mainMenu = nullptr;
}

// One main window for the whole run, put back in its first state for each test: under Wine without a
// window manager, taking a shown top-level window off the screen waits two seconds for the X server.
HWND sharedMainWindow() {
  constexpr DWORD style = WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_THICKFRAME;
  static HWND window = CreateWindowExA(0, mainClass, "Zelo 2.11", style, 100, 80, 320, 240, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
  SetWindowLongA(window, GWL_STYLE, style);
  SetWindowPos(window, HWND_NOTOPMOST, 100, 80, 320, 240, 0);
  return window;
}

}  // namespace

HWND createStandInCaptureWindow(HWND parent, int imageWidth, int imageHeight, BOOL sequenceResult,
                                bool endsWhileStarting) {
  registerClasses();
  HWND window = CreateWindowExA(0, standInClass, "CapWnd", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(1), GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(window, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(
                        new StandIn{imageWidth, imageHeight, sequenceResult, endsWhileStarting, 0, 0, nullptr}));
  return window;
}

int standInMessageCount(HWND captureWindow) {
  auto* state = reinterpret_cast<StandIn*>(GetWindowLongPtrA(captureWindow, GWLP_USERDATA));
  return state ? state->messages : -1;
}

int standInSequenceCalls(HWND captureWindow) {
  auto* state = reinterpret_cast<StandIn*>(GetWindowLongPtrA(captureWindow, GWLP_USERDATA));
  return state ? state->sequenceCalls : -1;
}

void showProgramme(HWND schedulerPage, const SYSTEMTIME& start, const SYSTEMTIME& end, int minutes) {
  SendDlgItemMessageA(schedulerPage, IDC_SCHEDULE_START, DTM_SETSYSTEMTIME, GDT_VALID,
                      reinterpret_cast<LPARAM>(&start));
  SendDlgItemMessageA(schedulerPage, IDC_SCHEDULE_END, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&end));
  SetDlgItemInt(schedulerPage, IDC_SCHEDULE_DURATION, static_cast<UINT>(minutes), FALSE);
}

SYSTEMTIME pickedTime(HWND schedulerPage, int picker) {
  SYSTEMTIME time{};
  SendDlgItemMessageA(schedulerPage, picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return time;
}

std::string windowText(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string fieldText(HWND page, int control) { return windowText(GetDlgItem(page, control)); }

bool shown(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

Program::Program(HWND (*createCaptureWindow)(HWND)) {
  registerClasses();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  mainWindow = sharedMainWindow();
  captureWindow = createCaptureWindow ? createCaptureWindow(mainWindow)
                                      : createStandInCaptureWindow(mainWindow, 384, 288, TRUE);
  page = CreateWindowExA(0, mainClass, "Capture", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, instance, nullptr);
  for (int id : {IDC_CAPTURE_FILE, IDC_CAPTURE_INFO, IDC_CAPTURE_FRAME_RATE, IDC_CAPTURE_CURRENT,
                 IDC_CAPTURE_AVERAGE, IDC_CAPTURE_FILE_SIZE})
    addField(page, "EDIT", id);
  CreateWindowExA(0, "BUTTON", "Record", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, 0, 0, 60, 40, page,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_CAPTURE_RECORD)), instance, nullptr);
  SetDlgItemTextA(page, IDC_CAPTURE_FRAME_RATE, "25");
  schedulerPage =
      CreateWindowExA(0, mainClass, "Scheduler", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, instance, nullptr);
  for (int id : {IDC_SCHEDULE_START, IDC_SCHEDULE_END}) addField(schedulerPage, DATETIMEPICK_CLASSA, id);
  for (int id : {IDC_SCHEDULE_DURATION, IDC_SCHEDULE_STATUS}) addField(schedulerPage, "EDIT", id);
  for (int id : {IDC_SCHEDULE_ACTIVATE, IDC_SCHEDULE_SHUTDOWN}) addField(schedulerPage, "BUTTON", id, BS_AUTOCHECKBOX);
  // A child of the hidden page, so that showing and hiding it costs no wait for the X server.
  panel = CreateWindowExA(0, mainClass, "Panel", WS_CHILD, 0, 200, 200, 100, page, nullptr, instance, nullptr);
  menu = createMenu();

  resetApp();
  app.instance = instance;
  app.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  app.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  app.mainWindow = mainWindow;
  app.videoWindow = captureWindow;
  app.capturePage = page;
  app.schedulerPage = schedulerPage;
  app.panel = panel;
  app.mainMenu = menu;
  controller = std::make_unique<CaptureWindow>(mainWindow, captureWindow, 0);
  fileName = std::make_unique<CaptureFileName>();
  app.captureWindow = controller.get();
  app.captureFileName = fileName.get();
  attachCaptureFileEdit(GetDlgItem(page, IDC_CAPTURE_FILE));
}

Program::~Program() {
  attachCaptureFileEdit(nullptr);
  app.captureWindow = nullptr;
  app.captureFileName = nullptr;
  controller.reset();
  fileName.reset();
  DestroyMenu(menu);
  DestroyWindow(page);
  DestroyWindow(schedulerPage);
  DestroyWindow(captureWindow);
  resetApp();
}

}  // namespace test

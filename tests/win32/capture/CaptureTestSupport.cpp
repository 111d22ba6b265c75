/*
 * Builds and tears down the surroundings of a capture test: a main window, a capture window, the
 * dialog pages, a panel and the global app fields that tie them together. A Program resets app,
 * points it at new objects and hooks up listeners and shell commands; its destructor undoes that.
 * Unless a test brings its own capture window, a window class here answers capture messages from a
 * StandIn record kept in the window's user data. Since app, the main window and the panel handle
 * are shared, Programs must live one after another, not side by side.
 */
#include "tests/win32/capture/CaptureTestSupport.h"

#include <commctrl.h>
#include <vfw.h>

#include "base/AppState.h"
#include "base/win32/Shell.h"
#include "capture/win32/RecordingView.h"
#include "osd/win32/OnScreenDisplay.h"
#include "panel/CapturePage.h"
#include "panel/SchedulerPage.h"
#include "res/resource.h"
#include "schedule/win32/Schedule.h"

namespace test {

namespace {

constexpr const char* standInClass = "ZeloTestCapture";
constexpr const char* mainClass = "ZeloTestMain";

// Owned by its window: allocated in createStandInCaptureWindow and freed on WM_NCDESTROY. The
// status callback starts null and is filled in by WM_CAP_SET_CALLBACK_STATUSA.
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
  // WM_NCDESTROY lies below WM_CAP_START, so after the delete it takes the DefWindowProcA branch
  // and the freed record is not read again.
  if (message == WM_NCDESTROY) {
    delete state;
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  }
  // Messages sent while the window is being created find no record yet and get the default
  // handling, so they are not counted.
  if (!state || message < WM_CAP_START || message > WM_CAP_START + 100)
    return DefWindowProcA(window, message, wParam, lParam);
  ++state->messages;
  // Only the picture size is written; the caller's other CAPSTATUS fields keep what they held.
  if (message == WM_CAP_GET_STATUS) {
    auto* status = reinterpret_cast<CAPSTATUS*>(lParam);
    status->uiImageWidth = state->width;
    status->uiImageHeight = state->height;
    return TRUE;
  }
  if (message == WM_CAP_SET_CALLBACK_STATUSA) state->status = reinterpret_cast<CAPSTATUSCALLBACKA>(lParam);
  if (message == WM_CAP_SEQUENCE) {
    ++state->sequenceCalls;
    // The callback runs inside the caller's own sequence call, so the caller sees the end before
    // it has a result. With no callback set, neither report is made.
    if (state->endsWhileStarting && state->status) {
      state->status(window, IDS_CAP_BEGIN, "begin");
      state->status(window, IDS_CAP_END, "end");
    }
    return state->sequenceResult;
  }
  return TRUE;
}

// Runs once per process, since registering a class name a second time would fail.
void registerClasses() {
  static bool done = false;
  if (done) return;
  // The Scheduler page holds date pickers; without their class registered its dialog could not be
  // created.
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

// The panel's pages as the program makes them, from its own resources, inside a hidden host window.
HWND createPage(HWND host, int dialog, DLGPROC procedure) {
  HWND page = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialog), host, procedure, 0);
  ShowWindow(page, SW_SHOW);
  return page;
}

// The shell commands are plain functions that carry no object, so the panel they act on is kept
// here.
HWND testPanel;
void showTestPanel() { ShowWindow(testPanel, SW_SHOW); }
void hideTestPanel() { ShowWindow(testPanel, SW_HIDE); }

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
  app.mainWindow = app.videoWindow = nullptr;
  app.mainMenu = nullptr;
}

// One main window for the whole run, put back in its first state for each test: under Wine without a
// window manager, taking a shown top-level window off the screen waits two seconds for the X server.
HWND sharedMainWindow() {
  constexpr DWORD style = WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_THICKFRAME;
  static HWND window = CreateWindowExA(0, mainClass, "Zelo 2.11", style, 100, 80, 320, 240, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
  // A test may have changed style, place, size or topmost state, for example by going full screen,
  // so all four are set again on each call.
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
  // The record is attached only after creation, and the window then owns it.
  SetWindowLongPtrA(window, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(
                        new StandIn{imageWidth, imageHeight, sequenceResult, endsWhileStarting, 0, 0, nullptr}));
  return window;
}

int standInMessageCount(HWND captureWindow) {
  // User data reads as 0 once the window is destroyed, which gives -1 and so stays distinct from a
  // count of 0.
  auto* state = reinterpret_cast<StandIn*>(GetWindowLongPtrA(captureWindow, GWLP_USERDATA));
  return state ? state->messages : -1;
}

int standInSequenceCalls(HWND captureWindow) {
  auto* state = reinterpret_cast<StandIn*>(GetWindowLongPtrA(captureWindow, GWLP_USERDATA));
  return state ? state->sequenceCalls : -1;
}

// The Duration field first: the page takes a typed duration as the user's and moves the end by it, while
// the pickers set by a message stay as set.
void showProgramme(HWND schedulerPage, const SYSTEMTIME& start, const SYSTEMTIME& end, int minutes) {
  SetDlgItemInt(schedulerPage, IDC_SCHEDULE_DURATION, static_cast<UINT>(minutes), FALSE);
  SendDlgItemMessageA(schedulerPage, IDC_SCHEDULE_START, DTM_SETSYSTEMTIME, GDT_VALID,
                      reinterpret_cast<LPARAM>(&start));
  SendDlgItemMessageA(schedulerPage, IDC_SCHEDULE_END, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&end));
}

SYSTEMTIME pickedTime(HWND schedulerPage, int picker) {
  SYSTEMTIME time{};
  SendDlgItemMessageA(schedulerPage, picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return time;
}

std::string windowText(HWND window) {
  // Longer text is cut to 1023 characters. A null window, as fieldText passes for a missing
  // control, gives an empty string.
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string fieldText(HWND page, int control) { return windowText(GetDlgItem(page, control)); }

// IsWindowVisible would also ask the parents and answer false for the pages and the panel, whose
// host stays hidden.
bool shown(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

Program::Program(HWND (*createCaptureWindow)(HWND)) {
  registerClasses();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  mainWindow = sharedMainWindow();
  captureWindow = createCaptureWindow ? createCaptureWindow(mainWindow)
                                      : createStandInCaptureWindow(mainWindow, 384, 288, TRUE);
  // Must come before the assignments below, because it clears the instance, window and object
  // pointers they set.
  resetApp();
  app.instance = instance;
  app.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  app.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  app.mainWindow = mainWindow;
  app.videoWindow = captureWindow;
  controller = std::make_unique<CaptureWindow>(mainWindow, captureWindow, 0);
  fileName = std::make_unique<CaptureFileName>();
  app.captureWindow = controller.get();
  app.captureFileName = fileName.get();
  mainMenu.emplace();
  // resetApp left app.mainMenu null, so the handle is read only once the menu object exists.
  menu = app.mainMenu;
  addRecordingView(*mainMenu);

  host = CreateWindowExA(0, mainClass, "Pages", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, instance, nullptr);
  page = createPage(host, IDD_CAPTURE_PAGE, capturePageProc);
  schedulerPage = createPage(host, IDD_SCHEDULER_PAGE, schedulerPageProc);
  // A child of the hidden host, so that showing and hiding it costs no wait for the X server.
  panel = CreateWindowExA(0, mainClass, "Panel", WS_CHILD, 0, 200, 200, 100, host, nullptr, instance, nullptr);
  testPanel = panel;
  setShellCommand(ShellCommand::showPanel, showTestPanel);
  setShellCommand(ShellCommand::hidePanel, hideTestPanel);
  addRecordingEndListener(scheduleRecordingEnded);
  attachCaptureFileField();
}

// Unhooks first and destroys after, so that no listener or command reaches a window that is gone.
// The main window stays for the next Program.
Program::~Program() {
  removeRecordingEndListener(scheduleRecordingEnded);
  setShellCommand(ShellCommand::showPanel, nullptr);
  setShellCommand(ShellCommand::hidePanel, nullptr);
  DestroyWindow(page);  // the pages let go of what they gave the recording and the schedule
  DestroyWindow(schedulerPage);
  // Takes the panel with it, as its child.
  DestroyWindow(host);
  removeRecordingView(*mainMenu);
  mainMenu.reset();
  // Cleared before the objects are freed, so app does not point at freed memory.
  app.captureWindow = nullptr;
  app.captureFileName = nullptr;
  controller.reset();
  fileName.reset();
  // Its parent outlives this Program, so without this call the child would stay in the shared main
  // window.
  DestroyWindow(captureWindow);
  osd::setClockMode(0);
  resetApp();
}

}  // namespace test

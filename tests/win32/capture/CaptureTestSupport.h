// Stand-ins for what the capture tests need around the controller: the main window, a Capture page with
// the fields recording writes, the popup menu, the control panel, and the modules built elsewhere
// (on-screen display, scheduler) as recorders of their calls.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "capture/CaptureFileName.h"
#include "capture/CaptureWindow.h"
#include "capture/EditControlField.h"

namespace test {

// What the stand-ins of osd::setClockMode, validateSchedule and scheduleEnded saw.
struct ModuleCalls {
  int clockModeCalls = 0;
  int lastClockMode = -1;
  DWORD clockModeThread = 0;
  int validateCalls = 0;
  bool lastDurationFromTimes = true;
  int scheduleEndCalls = 0;
};
extern ModuleCalls moduleCalls;

// A capture window that answers only what the geometry and the recording state need: the picture size
// and the result of the sequence call. It counts every capture message it gets. With endsWhileStarting it
// reports the sequence's begin and end to the status callback before the sequence call returns.
HWND createStandInCaptureWindow(HWND parent, int imageWidth, int imageHeight, BOOL sequenceResult,
                                bool endsWhileStarting = false);
int standInMessageCount(HWND captureWindow);

std::string windowText(HWND window);
std::string fieldText(HWND page, int control);
// Whether the window itself is shown, whatever its parent is.
bool shown(HWND window);

// Every window and object of app that recording touches, created fresh and torn down with the fixture.
class Program {
 public:
  // captureWindow is created by the caller's factory inside mainWindow; null for the stand-in above.
  explicit Program(HWND (*createCaptureWindow)(HWND mainWindow) = nullptr);
  ~Program();

  HWND mainWindow = nullptr;
  HWND captureWindow = nullptr;
  HWND page = nullptr;
  HWND panel = nullptr;
  HMENU menu = nullptr;
  std::unique_ptr<CaptureWindow> controller;
  std::unique_ptr<CaptureFileName> fileName;
};

// Runs the thread's messages until done() holds or the limit passes; false on the limit.
bool pumpUntil(const std::function<bool()>& done, DWORD limitMs);
void pumpFor(DWORD milliseconds);

}  // namespace test

// What the capture tests need around the controller: the main window, the program's own Capture and
// Scheduler pages (made from its resources, showing the recording and the schedule through the views they
// implement), the popup menu and a stand-in for the control panel's window. The on-screen display and the
// schedule's check are the program's own.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "capture/CaptureFileName.h"
#include "capture/win32/CaptureWindow.h"
#include "video/win32/MainMenu.h"

namespace test {

// A capture window that answers only what the geometry and the recording state need: the picture size
// and the result of the sequence call. It counts every capture message it gets. With endsWhileStarting it
// reports the sequence's begin and end to the status callback before the sequence call returns.
HWND createStandInCaptureWindow(HWND parent, int imageWidth, int imageHeight, BOOL sequenceResult,
                                bool endsWhileStarting = false);
int standInMessageCount(HWND captureWindow);
// The sequence calls (recording starts) the stand-in got.
int standInSequenceCalls(HWND captureWindow);

std::string windowText(HWND window);
std::string fieldText(HWND page, int control);
// Whether the window itself is shown, whatever its parent is.
bool shown(HWND window);
// The Scheduler page's programme: the two pickers' times and the Duration field's minutes.
void showProgramme(HWND schedulerPage, const SYSTEMTIME& start, const SYSTEMTIME& end, int minutes);
SYSTEMTIME pickedTime(HWND schedulerPage, int picker);

// Every window and object of app that recording touches, created fresh and torn down with the fixture.
class Program {
 public:
  // captureWindow is created by the caller's factory inside mainWindow; null for the stand-in above.
  explicit Program(HWND (*createCaptureWindow)(HWND mainWindow) = nullptr);
  ~Program();

  HWND mainWindow = nullptr;
  HWND captureWindow = nullptr;
  HWND page = nullptr;
  HWND schedulerPage = nullptr;
  HWND panel = nullptr;
  HWND host = nullptr;  // the hidden window the pages and the panel's stand-in live in
  HMENU menu = nullptr;
  std::optional<MainMenu> mainMenu;
  std::unique_ptr<CaptureWindow> controller;
  std::unique_ptr<CaptureFileName> fileName;
};

}  // namespace test

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "base/AppState.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "panel/RecordButton.h"
#include "capture/win32/Recording.h"
#include "capture/win32/RecordingView.h"
#include "res/resource.h"
#include "tests/win32/capture/CaptureTestSupport.h"
#include "tests/win32/support/MessagePump.h"
#include "osd/win32/OnScreenDisplay.h"

namespace {

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

bool greyed(HMENU menu, UINT item) { return (GetMenuState(menu, item, MF_BYCOMMAND) & MF_GRAYED) != 0; }

HIMAGELIST recordIcon(HWND page) {
  BUTTON_IMAGELIST list{};
  SendDlgItemMessageA(page, IDC_CAPTURE_RECORD, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
  return list.himl;
}

HIMAGELIST icon(int id) { return recordButtonImages(id); }

void expectIdle(const test::Program& p) {
  EXPECT_EQ(app.recording, 0);
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_RECORD), "Record");
  EXPECT_EQ(recordIcon(p.page), icon(IDI_RECORD));
  EXPECT_FALSE(greyed(p.menu, IDM_START_CAPTURE));
  EXPECT_TRUE(greyed(p.menu, IDM_STOP_CAPTURE));
}

void expectRecording(const test::Program& p) {
  EXPECT_EQ(app.recording, 1);
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(HIGH_PRIORITY_CLASS));
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_RECORD), "Stop");
  EXPECT_EQ(recordIcon(p.page), icon(IDI_STOP));
  EXPECT_TRUE(greyed(p.menu, IDM_START_CAPTURE));
  EXPECT_FALSE(greyed(p.menu, IDM_STOP_CAPTURE));
  EXPECT_TRUE(test::shown(p.panel));
}

// The process's GDI objects. Wine answers GetGuiResources with 0; there, every live object's table entry
// answers GetObjectType by its index alone (a handle whose high word is 0), so they are counted one by one.
DWORD gdiObjects() {
  DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (counted) return counted;
  for (ULONG_PTR index = 1; index <= 0xFFFF; ++index)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++counted;
  return counted;
}

bool quitAccepted() {
  requestQuit();
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

RECT clientOf(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

// A programme well ahead of any test run: 20:00 to 20:10, with 30 minutes in the Duration field.
SYSTEMTIME at(WORD hour, WORD minute) { return SYSTEMTIME{2030, 5, 3, 1, hour, minute, 0, 0}; }

void showTenMinutesWithThirtyTyped(const test::Program& p) {
  test::showProgramme(p.schedulerPage, at(20, 0), at(20, 10), 30);
}

bool endPickerAt(const test::Program& p, WORD hour, WORD minute) {
  SYSTEMTIME end = test::pickedTime(p.schedulerPage, IDC_SCHEDULE_END);
  return end.wYear == 2030 && end.wMonth == 5 && end.wDay == 1 && end.wHour == hour && end.wMinute == minute;
}

}  // namespace

// In a window of its own size the recording gives the window the capture size and puts it back after;
// the control panel is shown while recording and hidden again only if it was hidden before.
TEST(RecordingState, WindowedStartAndStopRestoreEverything) {
  for (int panelVisible : {0, 1}) {
    test::Program p;
    app.panelVisible = panelVisible;
    if (panelVisible) ShowWindow(p.panel, SW_SHOW);
    SetWindowPos(p.mainWindow, nullptr, 50, 60, 300, 220, SWP_NOZORDER);
    RECT before = windowRect(p.mainWindow);
    showTenMinutesWithThirtyTyped(p);
    osd::setClockMode(1);

    startRecording();
    expectRecording(p);
    EXPECT_FALSE(osd::inClockMode()) << "the clock would be drawn into the recording";
    EXPECT_EQ(app.rectSavedForRecording, 1);
    EXPECT_EQ(clientOf(p.mainWindow).right, 384);
    EXPECT_EQ(clientOf(p.mainWindow).bottom, 288);
    EXPECT_EQ(app.captureDriveIndex, 0);

    stopRecording();
    expectIdle(p);
    RECT after = windowRect(p.mainWindow);
    EXPECT_TRUE(EqualRect(&after, &before));
    EXPECT_EQ(app.rectSavedForRecording, 0);
    EXPECT_EQ(test::shown(p.panel) != 0, panelVisible == 1) << panelVisible;
    EXPECT_TRUE(endPickerAt(p, 20, 10)) << "a recording of its own leaves the schedule alone";
  }
}

TEST(RecordingState, FullScreenIsLeftForTheRecordingAndTakenAgainAfter) {
  test::Program p;
  p.controller->setFullScreen(1);
  startRecording();
  expectRecording(p);
  EXPECT_EQ(app.fullScreen, 0);
  EXPECT_EQ(app.fullScreenBeforeRecording, 1);
  EXPECT_EQ(clientOf(p.mainWindow).right, 384);

  stopRecording();
  expectIdle(p);
  EXPECT_EQ(app.fullScreen, 1);
  EXPECT_EQ(app.fullScreenBeforeRecording, 0);
  RECT full = windowRect(p.mainWindow);
  EXPECT_EQ(full.right - full.left, app.screenWidth);
  p.controller->setFullScreen(1);
}

TEST(RecordingState, AtCaptureSizeTheWindowIsLeftAlone) {
  test::Program p;
  p.controller->sizeToCapture();
  app.atCaptureSize = 1;
  SetWindowPos(p.mainWindow, nullptr, 70, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT before = windowRect(p.mainWindow);
  startRecording();
  EXPECT_EQ(app.rectSavedForRecording, 0);
  RECT during = windowRect(p.mainWindow);
  EXPECT_TRUE(EqualRect(&during, &before));
  SetWindowPos(p.mainWindow, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  stopRecording();
  EXPECT_EQ(windowRect(p.mainWindow).left, 10);  // nothing restored
}

// A sequence the capture window refuses leaves no recording shown, and says so.
TEST(RecordingState, RefusedSequenceGoesBackToIdleWithAReason) {
  test::Program p([](HWND main) { return test::createStandInCaptureWindow(main, 384, 288, FALSE); });
  app.panelVisible = 0;
  RECT before = windowRect(p.mainWindow);
  startRecording();
  expectIdle(p);
  EXPECT_FALSE(test::shown(p.panel));
  RECT after = windowRect(p.mainWindow);
  EXPECT_TRUE(EqualRect(&after, &before));
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_INFO), "Cannot record into C:\\Capture.avi");

  // The driver's own reason, when it gives one, is the one shown.
  onCaptureError(p.captureWindow, 0, nullptr);
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_INFO), "Cannot record into C:\\Capture.avi");
  onCaptureError(p.captureWindow, 412, "Cannot open C:\\missing\\x.avi");
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_INFO), "Cannot open C:\\missing\\x.avi");
}

// A driver that reports the end before its sequence call has even returned: the start does not leave a
// recording shown as running. The end that comes during a stop of ours is the stop itself, counted once.
TEST(RecordingState, SequenceEndedWhileStartingGoesBackToIdle) {
  test::Program p([](HWND main) { return test::createStandInCaptureWindow(main, 384, 288, TRUE, true); });
  p.controller->setStatusCallback(onCaptureStatus);
  app.autoNumber = 1;
  p.fileName->setAutoNumber(1);
  p.fileName->build();
  startRecording();
  expectIdle(p);
  EXPECT_STREQ(p.fileName->current(), "C:\\Capture01.avi");
  EXPECT_TRUE(quitAccepted());
}

TEST(RecordingState, FrameRateFieldReadsAsAnUnsignedNumber) {
  struct Case {
    const char* field;
    int32_t frameRate;
    uint16_t controllerRate;
  } cases[] = {{"30", 30, 30}, {"", 0, 25}, {"0", 0, 25}, {"70000", 70000, 4464}, {"abc", 0, 25}};
  for (const Case& c : cases) {
    test::Program p;
    SetDlgItemTextA(p.page, IDC_CAPTURE_FRAME_RATE, c.field);
    startRecording();
    EXPECT_EQ(app.frameRate, c.frameRate) << c.field;
    EXPECT_EQ(p.controller->getFrameRate(), c.controllerRate) << c.field;
    // The status cadence never divides by a frame rate of 0.
    for (int i = 0; i < 30; ++i) onCaptureStatus(p.captureWindow, 100, "frame");
    stopRecording();
  }
}

TEST(RecordingState, WithoutPagePanelOrMenuTheRecordingStillRuns) {
  test::Program p;
  DestroyWindow(p.page);  // the page's views go with it
  p.page = nullptr;
  removeRecordingView(*p.mainMenu);
  setShellCommand(ShellCommand::showPanel, nullptr);
  setShellCommand(ShellCommand::hidePanel, nullptr);
  startRecording();
  EXPECT_EQ(app.recording, 1);
  EXPECT_EQ(app.frameRate, 25);
  onCaptureStatus(p.captureWindow, 100, "frame");
  showCaptureStatistics();
  stopRecording();
  EXPECT_EQ(app.recording, 0);
}

TEST(RecordingState, ScheduledRecordingStoppedHandsBackToTheSchedule) {
  test::Program p;
  showTenMinutesWithThirtyTyped(p);
  app.scheduledRecording = 1;
  startRecording();
  stopRecording();
  EXPECT_EQ(app.scheduledRecording, 0);
  // Checked again with the duration kept: the end follows the 30 minutes typed, not the other way round.
  EXPECT_TRUE(endPickerAt(p, 20, 30));
  EXPECT_EQ(test::fieldText(p.schedulerPage, IDC_SCHEDULE_DURATION), "30");
  EXPECT_EQ(test::fieldText(p.schedulerPage, IDC_SCHEDULE_STATUS), "Program is valid");
}

// A start asked for by a worker (the schedule poller) runs on the interface thread while the worker waits.
TEST(RecordingState, WorkerStartsAndStopsOnTheInterfaceThread) {
  createInterfaceCourier(GetModuleHandleA(nullptr));
  test::Program p;
  std::atomic<bool> done{false};
  std::thread poller([&] {
    startRecording();
    stopRecording();
    startRecording();
    done = true;
  });
  EXPECT_TRUE(pumpUntil([&] { return done.load(); }, 10000));
  poller.join();
  EXPECT_EQ(test::standInSequenceCalls(p.captureWindow), 2) << "both starts reached the capture window";
  EXPECT_EQ(app.recording, 1);
  toggleRecording();
  EXPECT_EQ(app.recording, 0);
}

TEST(RecordingState, StatusTextsReachInfoAndStatisticsFollowTheCadence) {
  test::Program p;
  app.showCaptureInfo = 1;
  app.frameRate = 0;  // a Frame rate field without a number: the controller's own rate sets the cadence
  p.controller->setFrameRate(10);
  auto mark = [&] { SetDlgItemTextA(p.page, IDC_CAPTURE_FILE_SIZE, "-"); };
  auto refreshed = [&] { return test::fieldText(p.page, IDC_CAPTURE_FILE_SIZE) != "-"; };
  mark();
  for (int i = 0; i < 10 && !refreshed(); ++i) onCaptureStatus(p.captureWindow, 100, "frame");
  ASSERT_TRUE(refreshed());
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_INFO), "frame");

  // Begin and end messages are neither shown nor counted.
  mark();
  for (int i = 0; i < 9; ++i) {
    onCaptureStatus(p.captureWindow, 100, "100% done");
    onCaptureStatus(p.captureWindow, 300, "begin");
    onCaptureStatus(p.captureWindow, 301, "end");
  }
  EXPECT_FALSE(refreshed());
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_INFO), "100% done");
  onCaptureStatus(p.captureWindow, 100, "tenth");
  EXPECT_TRUE(refreshed());
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_CURRENT), "");  // idle: only the free space

  // With the statistics switched off the texts still arrive, and nothing is measured.
  app.showCaptureInfo = 0;
  mark();
  for (int i = 0; i < 20; ++i) onCaptureStatus(p.captureWindow, 100, "quiet");
  EXPECT_FALSE(refreshed());
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_INFO), "quiet");
}

TEST(RecordingState, IdleStatisticsShowTheFreeSpaceOfTheCaptureDrive) {
  test::Program p;
  app.captureDriveIndex = 0;
  SetDlgItemTextA(p.page, IDC_CAPTURE_AVERAGE, "old");
  // Other programs may write to the disk meanwhile: the figure lies between the two readings around it.
  auto freeMegabytes = [] {
    ULARGE_INTEGER available, total, totalFree;
    EXPECT_TRUE(GetDiskFreeSpaceExA("C:\\", &available, &total, &totalFree));
    return totalFree.QuadPart >> 20;
  };
  unsigned long long before = freeMegabytes();
  showCaptureStatistics();
  unsigned long long after = freeMegabytes();
  unsigned long long shown = 0;
  char unit[16] = "";
  ASSERT_EQ(sscanf(test::fieldText(p.page, IDC_CAPTURE_FILE_SIZE).c_str(), "%llu Mb %15s", &shown, unit), 2);
  EXPECT_STREQ(unit, "free");
  EXPECT_GE(shown, std::min(before, after));
  EXPECT_LE(shown, std::max(before, after));
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_AVERAGE), "");
}

// The Record button's icon changes at every start and stop; a hundred of them leave no GDI object behind.
TEST(RecordingState, StartsAndStopsLeaveNoGdiObjectBehind) {
  test::Program p;
  startRecording();
  stopRecording();
  DWORD before = gdiObjects();
  for (int i = 0; i < 100; ++i) {
    startRecording();
    stopRecording();
  }
  EXPECT_EQ(gdiObjects(), before);
  expectIdle(p);
}

// The start takes the display from the clock so it is not drawn into the recording; the end gives it back
// when the Misc page shows the clock as on, and leaves it off otherwise.
TEST(RecordingState, TheClockComesBackAfterTheRecordingWhenItIsOn) {
  for (int showTime : {0, 1}) {
    test::Program p;
    app.showTime = showTime;
    osd::setClockMode(showTime);
    startRecording();
    EXPECT_FALSE(osd::inClockMode());
    stopRecording();
    EXPECT_EQ(osd::inClockMode(), showTime == 1) << showTime;
    osd::setClockMode(0);
  }
}

// A driver capturing on a thread of its own (fYield set) reports from there while the interface thread may
// be busy or waiting: the reports are carried over in their order, and the reporting thread never waits
// for the interface thread.
TEST(RecordingState, ReportsFromTheDriversThreadArriveInOrderWithoutWaiting) {
  createInterfaceCourier(GetModuleHandleA(nullptr));
  test::Program p;
  p.controller->setStatusCallback(onCaptureStatus);
  startRecording();
  ASSERT_EQ(app.recording, 1);
  std::atomic<bool> reported{false};
  std::thread driver([&] {
    char text[32];
    for (int i = 1; i <= 50; ++i) {
      snprintf(text, sizeof text, "frame %i", i);
      onCaptureStatus(p.captureWindow, 100, text);
    }
    onCaptureError(p.captureWindow, 415, "the disk is full");
    onCaptureStatus(p.captureWindow, IDS_CAP_END, "end");
    reported = true;
  });
  // This thread runs no message meanwhile: a report that waited for it would never return.
  for (int waited = 0; waited < 5000 && !reported; waited += 10) Sleep(10);
  const bool inTime = reported;
  if (!inTime) pumpUntil([&] { return reported.load(); });  // let it go, so the test can end
  driver.join();
  ASSERT_TRUE(inTime) << "the driver's thread waited for the interface thread";
  EXPECT_EQ(app.recording, 1) << "nothing of the reports ran on the driver's thread";
  EXPECT_TRUE(pumpUntil([] { return app.recording == 0; }, 5000)) << "the driver's end ends the recording";
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_INFO), "the disk is full");
  expectIdle(p);
  destroyInterfaceCourier();
}

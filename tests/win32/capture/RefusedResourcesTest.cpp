// When the system refuses a thread or a timer, the feature that needed it is not left looking as if it ran:
// its flag goes back, its box with it, and the program says why.
#include <gtest/gtest.h>

#include <thread>

#include "app/CommandLineActions.h"
#include "base/AppState.h"
#include "base/win32/Shell.h"
#include "channels/ScanPlan.h"
#include "channels/ScanRun.h"
#include "channels/win32/ChannelScan.h"
#include "res/resource.h"
#include "schedule/ScheduleRules.h"
#include "schedule/win32/Schedule.h"
#include "tests/win32/capture/CaptureTestSupport.h"
#include "video/win32/Mosaic.h"

namespace {

HANDLE refuseThread(ThreadRoutine) { return nullptr; }
UINT_PTR refuseTimer(UINT, TIMERPROC) { return 0; }

// Closes the next message box of this process, as a user would press OK.
std::thread answerNextMessageBox() {
  return std::thread([] {
    for (int tries = 0; tries < 500; ++tries) {
      if (HWND box = FindWindowA("#32770", "Zelo")) {
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        if (process == GetCurrentProcessId()) {
          PostMessageA(box, WM_COMMAND, IDOK, 0);
          return;
        }
      }
      Sleep(20);
    }
  });
}

class RefusedResources : public ::testing::Test {
 protected:
  void SetUp() override { replaceSystemResources({refuseThread, refuseTimer}); }
  void TearDown() override { restoreSystemResources(); }
  test::Program p;
};

class NoReport : public ScanReport {
  void progress(int, const Text&) override {}
  Append found(uint32_t, const char*, bool) override { return Append::full; }
  void ended(int, bool) override {}
};

}  // namespace

TEST_F(RefusedResources, AMosaicWithoutItsThreadIsOffAgainAndSaysSo) {
  toggleMosaic();
  EXPECT_EQ(app.mosaicActive, 0);
  EXPECT_EQ(SendDlgItemMessageA(p.page, IDC_CAPTURE_MOSAIC, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_INFO), "Cannot show the mosaic: no thread could be started");
  toggleMosaic();  // the next command tries again, as a first one
  EXPECT_EQ(app.mosaicActive, 0);
}

TEST_F(RefusedResources, AScheduleWithoutItsPollerIsOffAgainAndSaysSo) {
  app.scheduleEnabled = 0;
  toggleSchedule(true);
  EXPECT_EQ(app.scheduleEnabled, 0);
  EXPECT_EQ(SendDlgItemMessageA(p.schedulerPage, IDC_SCHEDULE_ACTIVATE, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(test::fieldText(p.schedulerPage, IDC_SCHEDULE_STATUS), schedule::pollerNotStartedText);
}

TEST_F(RefusedResources, AScanWithoutItsThreadLeavesNoScanRunning) {
  NoReport report;
  EXPECT_FALSE(startChannelScan(ScanPlan::fullBand(), report));
  EXPECT_EQ(scanning, 0);
  endChannelScan();  // nothing to wait for
}

// A /record /exit job whose timers the system refuses would never start nor end: refused as a bad command
// line, with the reason.
TEST_F(RefusedResources, ATimedRecordingWithoutItsTimerIsRefusedWithTheReason) {
  cmdline::Options options;
  options.recordSeconds = 5;
  options.exitAfter = true;
  std::thread answer = answerNextMessageBox();
  carryOutCommandLine(options);
  answer.join();
  EXPECT_EQ(commandLineExitCode(), cmdline::exitBadCommandLine);
  EXPECT_EQ(app.recording, 0);
  EXPECT_NE(test::fieldText(p.page, IDC_CAPTURE_INFO).find("timer"), std::string::npos);
  commandLineLoopEnded();
}

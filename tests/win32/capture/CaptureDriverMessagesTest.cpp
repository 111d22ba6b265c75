/*
 * Checks the exact capture messages the controller sends, by comparing text lines recorded on the
 * driver's side with expected ones. A case makes the DriverRecord first and the Program after it,
 * so that the messages of construction are recorded as well. Reading newLines hands over what came
 * in since the last reading, so a case reads it once to drop earlier traffic, acts, and reads
 * again. Modal driver dialogs need a second thread to close them, because the call under test
 * blocks until they are gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "capture/win32/Recording.h"
#include "panel/CapturePage.h"
#include "res/resource.h"
#include "tests/win32/capture/CaptureTestSupport.h"
#include "tests/win32/capture/DriverRecord.h"
#include "tests/win32/support/MessagePump.h"

using Lines = std::vector<std::string>;

namespace {

// Gives a pointer as the record writes it, in eight upper-case hex digits; unsigned long has 32
// bits on Windows. Ten characters and the terminator fit the 16 bytes.
std::string handle(const void* value) {
  char text[16];
  snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(value)));
  return text;
}

// These fields stay the same in the sequence lines expected here. They are split in two because
// fCaptureAudio, which varies, stands between them, and whole lines are compared, so order and
// spacing count.
const char* const sequenceFields =
    " fMakeUserHitOKToCapture=0 wPercentDropForError=10 fYield=1 dwIndexSize=324000 wChunkGranularity=0"
    " fUsingDOSMemory=0 wNumVideoRequested=16";
const char* const sequenceTail =
    " wNumAudioRequested=10 vKeyAbort=251 fAbortLeftMouse=0 fAbortRightMouse=0 fLimitEnabled=0 wTimeLimit=0"
    " fMCIControl=0 fStepMCIDevice=0 dwMCIStartTime=0 dwMCIStopTime=0 fStepCaptureAt2x=0"
    " wStepCaptureAverageFrames=3 dwAudioBufferSize=0 fDisableWriteCache=1";

// The frame time is a million microseconds divided by the rate and cut to a whole number: 40000
// for 25 frames a second, 33333 for 30. A master of 0 makes the sound the master stream, 1 means
// there is none.
std::string sequenceLine(unsigned microseconds, int audio, int master) {
  return "WM_CAP_SET_SEQUENCE_SETUP size=96 dwRequestMicroSecPerFrame=" + std::to_string(microseconds) +
         sequenceFields + " fCaptureAudio=" + std::to_string(audio) + sequenceTail +
         " AVStreamMaster=" + std::to_string(master);
}

// Closes the next dialog of this process with Cancel, as a user would, so a modal call returns.
std::thread cancelNextDialog() {
  // Looks 500 times with 20 ms between, so about ten seconds, and then gives up without closing
  // anything. The caller has to join the thread.
  return std::thread([] {
    for (int tries = 0; tries < 500; ++tries) {
      // Passing the last window found back in continues the search after it, so dialogs of other
      // processes, or ones not yet visible, are stepped over and do not end the search.
      for (HWND dialog = FindWindowExA(nullptr, nullptr, "#32770", nullptr); dialog;
           dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(dialog, &process);
        if (process != GetCurrentProcessId() || !IsWindowVisible(dialog)) continue;
        // Posted, not sent, so this thread does not wait for the dialog to handle it.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      Sleep(20);
    }
  });
}

// What the program's Capture page asks when it is made, filling its list of drivers: not the controller's.
Lines withoutDriverList(Lines lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("capGetDriverDescriptionA", 0) == 0; }),
              lines.end());
  return lines;
}

}  // namespace

// What each operation of the controller hands the capture window, as the driver recorded it.
TEST(CaptureDriverMessages, EachOperationSendsItsMessagesAndParameters) {
  test::DriverRecord record;
  test::Program p(test::createDriverWindow);
  Lines construction = withoutDriverList(record.newLines());
  // Stops the case here on a wrong count, since the lines below index the first element and step
  // past it.
  ASSERT_EQ(construction.size(), 5u);
  EXPECT_EQ(construction[0].rfind("capCreateCaptureWindowA name=\"CapWnd\" style=0x50000000", 0), 0u);
  EXPECT_EQ(Lines(construction.begin() + 1, construction.end()),
            (Lines{"WM_CAP_DRIVER_DISCONNECT", "WM_CAP_DRIVER_CONNECT index=0", "WM_CAP_DRIVER_GET_CAPS size=44",
                   "WM_CAP_SET_OVERLAY enable=1"}));
  EXPECT_EQ(p.controller->hasOverlay(), 1);

  CaptureWindow& c = *p.controller;
  // The cases run in order on one controller and build on each other: the frame rate, sound and
  // sync set in one still hold in the next.
  struct Case {
    const char* what;
    std::function<void()> act;
    Lines expected;
  } cases[] = {
      {"connect", [&] { c.connect(0); },
       {"WM_CAP_DRIVER_DISCONNECT", "WM_CAP_DRIVER_CONNECT index=0", "WM_CAP_DRIVER_GET_CAPS size=44",
        "WM_CAP_SET_OVERLAY enable=1"}},
      {"overlay", [&] { c.showOverlay(); }, {"WM_CAP_SET_OVERLAY enable=1"}},
      {"preview", [&] { c.showPreview(); }, {"WM_CAP_SET_PREVIEW enable=1"}},
      {"preview rates",
       [&] {
         // The period is 1000 divided by the rate, cut to whole milliseconds: 30 gives 33 and 25
         // gives 40. A rate of 0 sends the 40 of the rate before again, 1001 comes out as 0, and
         // 65536 + 20 counts as 20, giving 50, because just the low 16 bits matter.
         c.setPreviewRate(30);
         c.setPreviewRate(25);
         c.setPreviewRate(0);
         c.setPreviewRate(1001);
         c.setPreviewRate(65536 + 20);
       },
       {"WM_CAP_SET_PREVIEWRATE period=33", "WM_CAP_SET_PREVIEWRATE period=40", "WM_CAP_SET_PREVIEWRATE period=40",
        "WM_CAP_SET_PREVIEWRATE period=0", "WM_CAP_SET_PREVIEWRATE period=50"}},
      {"status", [&] { CAPSTATUS s{}; c.getStatus(s); EXPECT_EQ(s.uiImageWidth, 320u); }, {"WM_CAP_GET_STATUS size=76"}},
      {"callbacks",
       [&] {
         c.setStatusCallback(onCaptureStatus);
         c.setErrorCallback(onCaptureError);
         c.setYieldCallback(nullptr);
       },
       {"WM_CAP_SET_CALLBACK_STATUS callback=" + handle(reinterpret_cast<void*>(onCaptureStatus)),
        "WM_CAP_SET_CALLBACK_ERROR callback=" + handle(reinterpret_cast<void*>(onCaptureError)),
        "WM_CAP_SET_CALLBACK_YIELD callback=0x00000000"}},
      {"audio format", [&] { c.setAudioFormat(44100, 16, 2); c.setAudioFormat(11025, 8, 1); },
       {"WM_CAP_SET_AUDIOFORMAT size=18 wFormatTag=1 nChannels=2 nSamplesPerSec=44100 nAvgBytesPerSec=176400"
        " nBlockAlign=4 wBitsPerSample=16 cbSize=0",
        "WM_CAP_SET_AUDIOFORMAT size=18 wFormatTag=1 nChannels=1 nSamplesPerSec=11025 nAvgBytesPerSec=11025"
        " nBlockAlign=1 wBitsPerSample=8 cbSize=0"}},
      {"capture file", [&] { c.setCaptureFile("C:\\100% news.avi"); },
       {"WM_CAP_FILE_SET_CAPTURE_FILE path=\"C:\\100% news.avi\"", "WM_CAP_FILE_ALLOCATE bytes=1048576"}},
      {"sequence at 25 fps with sound", [&] { c.setupSequence(); }, {sequenceLine(40000, 1, 1)}},
      {"sound and sync at 30 fps",
       [&] {
         c.setFrameRate(30);
         // Sync makes the sound the master, hence 0 in the first line expected. Once sound is off
         // the second line has master 1, although sync is still set.
         c.setAvSync(1);
         c.setupSequence();
         c.setFrameRate(0);  // kept
         c.setCaptureAudio(0);
         c.setupSequence();
       },
       {sequenceLine(33333, 1, 0), sequenceLine(33333, 0, 1)}},
      {"start and stop",
       [&] {
         // Undoes the settings of the case before, so the start sends the same line as the first
         // sequence at 25 fps.
         c.setCaptureAudio(1);
         c.setAvSync(0);
         c.setFrameRate(25);
         EXPECT_TRUE(c.startSequence());
         c.stop();
         DeleteFileA("C:\\100% news.avi");
       },
       {sequenceLine(40000, 1, 1), "WM_CAP_SEQUENCE", "WM_CAP_STOP"}},
      {"disconnect", [&] { c.disconnect(); }, {"WM_CAP_DRIVER_DISCONNECT"}},
  };
  for (const Case& k : cases) {
    k.act();
    // Reading the lines here also empties the record for the next case, so a stray message is
    // reported under the operation that sent it.
    EXPECT_EQ(record.newLines(), k.expected) << k.what;
  }
}

TEST(CaptureDriverMessages, WithoutOverlayNothingTurnsItOn) {
  test::DriverRecord record;
  // The setting is in place just while the Program is constructed. The connect further down still
  // finds no overlay, as its lines end with the capabilities.
  test::setDriverConfig("OVERLAY", "0");
  test::Program p(test::createDriverWindow);
  test::setDriverConfig("OVERLAY", "");
  Lines construction = withoutDriverList(record.newLines());
  EXPECT_EQ(construction.back(), "WM_CAP_DRIVER_GET_CAPS size=44");
  EXPECT_EQ(p.controller->hasOverlay(), 0);
  // Must send nothing: the first line expected below is already the disconnect that belongs to
  // connect.
  p.controller->showOverlay();
  p.controller->connect(0);
  EXPECT_EQ(record.newLines(),
            (Lines{"WM_CAP_DRIVER_DISCONNECT", "WM_CAP_DRIVER_CONNECT index=0", "WM_CAP_DRIVER_GET_CAPS size=44"}));
}

// A driver that cannot be connected leaves what the last one reported.
TEST(CaptureDriverMessages, FailedConnectKeepsTheOldCapabilities) {
  test::DriverRecord record;
  test::Program p(test::createDriverWindow);
  record.newLines();
  p.controller->connect(7);  // one driver only
  EXPECT_EQ(record.newLines(), (Lines{"WM_CAP_DRIVER_DISCONNECT", "WM_CAP_DRIVER_CONNECT index=7",
                                      "WM_CAP_DRIVER_GET_CAPS size=44", "WM_CAP_SET_OVERLAY enable=1"}));
  // The capabilities are asked for even after the failed connect, and the overlay is turned on
  // from the kept value of 1.
  EXPECT_EQ(p.controller->hasOverlay(), 1);
}

TEST(CaptureDriverMessages, NothingIsSentOnceTheCaptureWindowIsGone) {
  test::DriverRecord record;
  test::Program p(test::createDriverWindow);
  DestroyWindow(p.captureWindow);
  // Drops the lines of construction and of destroying the window, so whatever is left at the end
  // was sent by the controller afterwards.
  record.newLines();
  CaptureWindow& c = *p.controller;
  c.connect(0);
  c.showPreview();
  c.setPreviewRate(30);
  c.setAudioFormat(44100, 16, 2);
  c.setCaptureFile("C:\\x.avi");
  EXPECT_FALSE(c.startSequence());
  c.stop();
  c.sizeToCapture();
  // Destroying the controller must stay silent too, so it comes before the record is read.
  p.controller.reset();
  EXPECT_EQ(record.newLines(), Lines{});
}

TEST(CaptureDriverMessages, DriverDialogsOpenAndReturnWhenClosed) {
  test::DriverRecord record;
  test::Program p(test::createDriverWindow);
  record.newLines();
  CaptureWindow& c = *p.controller;
  struct Case {
    void (CaptureWindow::*open)();
    const char* line;
  } cases[] = {{&CaptureWindow::sourceDialog, "WM_CAP_DLG_VIDEOSOURCE closed=Cancel"},
               {&CaptureWindow::formatDialog, "WM_CAP_DLG_VIDEOFORMAT closed=Cancel format=320x240"},
               {&CaptureWindow::compressionDialog, "WM_CAP_DLG_VIDEOCOMPRESSION closed=Cancel compressor=0 "}};
  for (const Case& k : cases) {
    // Started before the dialog opens, because the open call does not return until someone closes
    // it.
    std::thread user = cancelNextDialog();
    (c.*k.open)();
    // Joined before the ASSERT, which may leave the case: destroying a thread that is still
    // joinable ends the process. It also keeps this thread from closing the next case's dialog.
    user.join();
    Lines lines = record.newLines();
    ASSERT_EQ(lines.size(), 1u) << k.line;
    // Compares just the beginning, as the record may add more after the part given.
    EXPECT_EQ(lines[0].rfind(k.line, 0), 0u) << lines[0];
  }
}

// The AV Sync box decides the next recording as soon as it is clicked, not only at the next start.
TEST(CaptureDriverMessages, AvSyncClickedTakesEffectForTheNextRecording) {
  test::DriverRecord record;
  test::Program p(test::createDriverWindow);
  setCaptureAudio(false);  // the box is offered with sound captured
  SendDlgItemMessageA(p.page, IDC_CAPTURE_AV_SYNC, BM_CLICK, 0, 0);
  // The button tells the page of the click through the message queue, as it does a user's.
  ASSERT_TRUE(pumpUntil([] { return app.avSync == 1; }, 2000));
  // Drops the lines from construction and from the click, so the sequence line found below has to
  // come from the recording.
  record.newLines();
  startRecording();
  stopRecording();
  const Lines lines = record.newLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), sequenceLine(40000, 1, 0)), lines.end()) << "sound as the master";
}

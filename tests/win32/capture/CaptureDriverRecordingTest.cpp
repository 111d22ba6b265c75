#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/state/AppState.h"
#include "app/state/Shell.h"
#include "capture/CodecDialogThread.h"
#include "capture/Recording.h"
#include "res/resource.h"
#include "tests/win32/capture/CaptureTestSupport.h"
#include "tests/win32/support/MessagePump.h"
#include "tests/win32/capture/DriverRecord.h"

namespace {

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Records for a while with the interface thread's messages running, so the driver's progress comes in.
void recordFor(DWORD milliseconds) {
  startRecording();
  pumpFor(milliseconds);
  stopRecording();
}

}  // namespace

TEST(CaptureDriverRecording, FolderThatDoesNotExistIsShownAsFailedNotRunning) {
  test::Program p(test::createDriverWindow);
  p.controller->setStatusCallback(onCaptureStatus);
  p.fileName->setFromPath("C:\\zelo-no-such-folder\\show.avi");
  startRecording();
  pumpFor(200);
  EXPECT_EQ(app.recording, 0);
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_RECORD), "Record");
  std::string info = test::fieldText(p.page, IDC_CAPTURE_INFO);
  EXPECT_NE(info.find("C:\\zelo-no-such-folder\\show.avi"), std::string::npos) << info;
  EXPECT_EQ(info.find("Cannot record into"), std::string::npos) << "the driver's reason is shown: " << info;
}

TEST(CaptureDriverRecording, AutoNumberingMovesToTheNextNameAfterAStop) {
  DeleteFileA("C:\\Capture00.avi");
  test::Program p(test::createDriverWindow);
  p.controller->setStatusCallback(onCaptureStatus);
  app.autoNumber = 1;
  p.fileName->setAutoNumber(1);
  p.fileName->build();
  ASSERT_EQ(test::fieldText(p.page, IDC_CAPTURE_FILE), "C:\\Capture00.avi");
  recordFor(500);
  EXPECT_EQ(app.recording, 0);
  EXPECT_TRUE(fileExists("C:\\Capture00.avi"));
  EXPECT_STREQ(p.fileName->current(), "C:\\Capture01.avi");
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_FILE), "C:\\Capture01.avi");
  EXPECT_STREQ(p.fileName->getBaseName(), "C:\\Capture.avi");
  DeleteFileA("C:\\Capture00.avi");
}

TEST(CaptureDriverRecording, StatisticsDuringARecordingShowRatesAndTimeLeft) {
  test::Program p(test::createDriverWindow);
  p.controller->setStatusCallback(onCaptureStatus);
  p.fileName->setFromPath("C:\\zelo-statistics.avi");
  app.showCaptureInfo = 1;
  SetDlgItemTextA(p.page, IDC_CAPTURE_FRAME_RATE, "10");
  startRecording();
  EXPECT_TRUE(pumpUntil([&] { return !test::fieldText(p.page, IDC_CAPTURE_AVERAGE).empty(); }, 20000));
  std::string average = test::fieldText(p.page, IDC_CAPTURE_AVERAGE);
  std::string size = test::fieldText(p.page, IDC_CAPTURE_FILE_SIZE);
  stopRecording();
  unsigned long rate, hours, minutes, seconds;
  EXPECT_EQ(sscanf(average.c_str(), "%lu kb/s  -  %lu h %lu m %lu s left", &rate, &hours, &minutes, &seconds), 4)
      << average;
  EXPECT_NE(size.find(" / "), std::string::npos) << size;
  EXPECT_NE(test::fieldText(p.page, IDC_CAPTURE_INFO), "");
  DeleteFileA("C:\\zelo-statistics.avi");
}

// The thread finds the dialog by class and title, picks the entry and confirms, which ends the modal call.
TEST(CaptureDriverRecording, CodecDialogThreadChoosesTheCompressorByIndex) {
  for (const char* title : {"english", "french"}) {
    test::DriverRecord record;
    test::setDriverConfig("COMPRESSIONTITLE", title);
    test::Program p(test::createDriverWindow);
    test::setDriverConfig("COMPRESSIONTITLE", "");
    app.codecIndex = 2;
    record.newLines();
    startDetachedThread(codecDialogThread);
    p.controller->compressionDialog();
    std::vector<std::string> lines = record.newLines();
    ASSERT_EQ(lines.size(), 1u) << title;
    EXPECT_EQ(lines[0].rfind("WM_CAP_DLG_VIDEOCOMPRESSION closed=OK compressor=2 ", 0), 0u) << lines[0];
  }
}

// Run by check-recording.sh, which names a folder for the files and reads them back with ffprobe: each
// line of expected.txt names a file with the frame rate and the sound (0 0 0 for none) it must hold.
TEST(CaptureRecordingFile, RecordsTheChosenFormats) {
  const char* folder = std::getenv("ZELO_CAPTURE_OUTPUT");
  if (!folder) GTEST_SKIP() << "ffprobe reads the files when check-recording.sh runs this";
  struct Case {
    const char* file;
    const char* frameRate;
    int audioFormat, captureAudio;
    int samplesPerSecond, channels, bits;
  } cases[] = {{"stereo44k.avi", "25", 11, 1, 44100, 2, 16},
               {"mono22k8bit.avi", "15", 4, 1, 22050, 1, 8},
               {"silent.avi", "30", 8, 0, 0, 0, 0}};
  std::ofstream expected(std::string(folder) + "\\expected.txt");
  for (const Case& c : cases) {
    test::Program p(test::createDriverWindow);
    p.controller->setStatusCallback(onCaptureStatus);
    std::string path = std::string(folder) + "\\" + c.file;
    p.fileName->setFromPath(path.c_str());
    app.audioFormat = c.audioFormat;
    app.captureAudio = c.captureAudio;
    SetDlgItemTextA(p.page, IDC_CAPTURE_FRAME_RATE, c.frameRate);
    recordFor(1500);
    ASSERT_TRUE(fileExists(path)) << path << ": " << test::fieldText(p.page, IDC_CAPTURE_INFO);
    expected << c.file << ' ' << c.frameRate << ' ' << c.samplesPerSecond << ' ' << c.channels << ' ' << c.bits
             << '\n';
  }
}

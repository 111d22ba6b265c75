#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "base/AppState.h"
#include "base/win32/Shell.h"
#include "capture/win32/CodecDialogThread.h"
#include "capture/win32/Recording.h"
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

// The shutdown commands the main window gets: what the schedule's end asks for when its box is ticked.
int shutdownCommands = 0;
WNDPROC mainWindowProc = nullptr;

LRESULT CALLBACK countShutdownCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDM_SHUTDOWN) ++shutdownCommands;
  return CallWindowProcA(mainWindowProc, window, message, wParam, lParam);
}

void watchShutdownCommands(HWND mainWindow) {
  shutdownCommands = 0;
  mainWindowProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countShutdownCommands)));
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

// A disk that fills up a second into the recording (the picture and sound take about 5.8 MB a second).
constexpr const char* diskFullAfterASecond = "12000000";
// A disk without room for even the first second.
constexpr const char* diskWithoutRoom = "1000";

bool quitAccepted() {
  requestQuit();
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

std::string fileStart(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char bytes[16] = {};
  file.read(bytes, sizeof bytes);
  return std::string(bytes, static_cast<size_t>(file.gcount()));
}

// The driver ends the recording by itself when the disk is full: the program is idle at once, as after
// Stop, keeps the driver's reason, and a scheduled recording hands back to its schedule as at its end.
TEST(CaptureDriverRecording, RecordingTheDriverEndsGoesBackToIdleAsAfterStop) {
  DeleteFileA("C:\\zelo-full00.avi");
  test::setDriverConfig("DISKFREE", diskFullAfterASecond);
  test::Program p(test::createDriverWindow);
  test::setDriverConfig("DISKFREE", "");
  p.controller->setStatusCallback(onCaptureStatus);
  p.fileName->setFromPath("C:\\zelo-full.avi");
  app.autoNumber = 1;
  p.fileName->setAutoNumber(1);
  p.fileName->build();
  app.showCaptureInfo = 1;
  app.panelVisible = 0;
  app.scheduledRecording = 1;
  SendDlgItemMessageA(p.schedulerPage, IDC_SCHEDULE_SHUTDOWN, BM_CLICK, 0, 0);
  watchShutdownCommands(p.mainWindow);
  SetWindowPos(p.mainWindow, nullptr, 40, 30, 300, 220, SWP_NOZORDER);
  RECT before{};
  GetWindowRect(p.mainWindow, &before);

  startRecording();
  ASSERT_EQ(app.recording, 1);
  ASSERT_TRUE(pumpUntil([] { return app.recording == 0; }, 15000)) << "still shown as recording";
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_RECORD), "Record");
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
  RECT after{};
  GetWindowRect(p.mainWindow, &after);
  EXPECT_TRUE(EqualRect(&after, &before));
  EXPECT_FALSE(test::shown(p.panel));
  std::string info = test::fieldText(p.page, IDC_CAPTURE_INFO);
  EXPECT_NE(info.find("disk is full"), std::string::npos) << info;
  EXPECT_STREQ(p.fileName->current(), "C:\\zelo-full01.avi");
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_FILE), "C:\\zelo-full01.avi");
  // The final figures: what was written, no current rate.
  EXPECT_NE(test::fieldText(p.page, IDC_CAPTURE_FILE_SIZE).find(" / "), std::string::npos);
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_CURRENT), "");
  EXPECT_EQ(app.scheduledRecording, 0);
  EXPECT_FALSE(test::fieldText(p.schedulerPage, IDC_SCHEDULE_STATUS).empty()) << "the schedule was checked again";
  EXPECT_TRUE(pumpUntil([] { return shutdownCommands == 1; }, 2000)) << "the schedule's end asks for the shutdown";
  EXPECT_TRUE(quitAccepted());
  EXPECT_TRUE(fileExists("C:\\zelo-full00.avi")) << "what was recorded stays";

  // The reason stays until something new is said; the next recording starts as usual.
  pumpFor(300);
  EXPECT_EQ(test::fieldText(p.page, IDC_CAPTURE_INFO), info);
  DeleteFileA("C:\\zelo-full00.avi");
}

// The space the driver sets aside for a start that then fails is removed when the failed start made the
// file; a file that was there before stays.
TEST(CaptureDriverRecording, FailedStartRemovesOnlyTheFileItMade) {
  const std::string path = "C:\\zelo-no-room.avi";
  for (bool existed : {false, true}) {
    DeleteFileA(path.c_str());
    if (existed) std::ofstream(path, std::ios::binary) << "the user's own";
    test::setDriverConfig("DISKFREE", diskWithoutRoom);
    test::Program p(test::createDriverWindow);
    test::setDriverConfig("DISKFREE", "");
    p.controller->setStatusCallback(onCaptureStatus);
    p.fileName->setFromPath(path.c_str());
    startRecording();
    pumpFor(100);
    EXPECT_EQ(app.recording, 0) << existed;
    EXPECT_NE(test::fieldText(p.page, IDC_CAPTURE_INFO).find("disk space"), std::string::npos)
        << test::fieldText(p.page, IDC_CAPTURE_INFO);
    EXPECT_EQ(fileExists(path), existed);
    if (existed) {
      EXPECT_EQ(fileStart(path).substr(0, 14), "the user's own");
    }
  }
  DeleteFileA(path.c_str());
}

// A name set during a recording is for the next one: the statistics go on measuring the running file's
// drive (here the new name is on a drive that does not exist), and the next number is not skipped.
TEST(CaptureDriverRecording, NameSetDuringARecordingIsForTheNextOne) {
  DeleteFileA("C:\\zelo-rename00.avi");
  test::Program p(test::createDriverWindow);
  p.controller->setStatusCallback(onCaptureStatus);
  p.fileName->setFromPath("C:\\zelo-rename.avi");
  app.autoNumber = 1;
  p.fileName->setAutoNumber(1);
  p.fileName->build();
  startRecording();
  pumpFor(300);
  // As the Capture page takes a typed name.
  p.fileName->setFromPath("Q:\\later\\next.avi");
  app.captureDriveIndex = p.fileName->driveIndex();
  pumpFor(400);
  showCaptureStatistics();
  unsigned long long written = 0, freeMegabytes = 0;
  std::string size = test::fieldText(p.page, IDC_CAPTURE_FILE_SIZE);
  ASSERT_EQ(sscanf(size.c_str(), "%llu / %llu Mb", &written, &freeMegabytes), 2) << size;
  EXPECT_LT(written, 1000u) << size;
  EXPECT_GT(freeMegabytes, 0u) << size;
  stopRecording();
  EXPECT_TRUE(fileExists("C:\\zelo-rename00.avi"));
  EXPECT_STREQ(p.fileName->current(), "Q:\\later\\next00.avi");
  DeleteFileA("C:\\zelo-rename00.avi");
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

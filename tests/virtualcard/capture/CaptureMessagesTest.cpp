// The driver's calls and messages answer as a real capture window does, and the record says what came in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/virtualcard/capture/CapDriverHarness.h"

using namespace captest;

namespace {

struct DriverCountCase {
  const char* drivers;  // configured, empty for the default
  UINT index;
  BOOL installed;
};

class DriverCount : public testing::TestWithParam<DriverCountCase> {};

}  // namespace

TEST_P(DriverCount, DescriptionsExistForTheConfiguredDrivers) {
  ScopedConfig config({{"DRIVERS", GetParam().drivers}});
  char name[255] = "untouched", version[255] = "";
  EXPECT_EQ(capGetDriverDescriptionA(GetParam().index, name, sizeof name, version, sizeof version),
            GetParam().installed);
  if (GetParam().installed) {
    EXPECT_NE(std::string(name).find("Virtual Capture"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Config, DriverCount,
                         testing::Values(DriverCountCase{"", 0, TRUE}, DriverCountCase{"", 1, FALSE},
                                         DriverCountCase{"3", 2, TRUE}, DriverCountCase{"3", 3, FALSE},
                                         DriverCountCase{"0", 0, FALSE}, DriverCountCase{"99", 9, TRUE},
                                         DriverCountCase{"99", 10, FALSE}));

TEST(DriverDescription, NameIsCutToTheBuffer) {
  char name[8];
  std::memset(name, 'x', sizeof name);
  char version[4];
  ASSERT_TRUE(capGetDriverDescriptionA(0, name, sizeof name, version, sizeof version));
  EXPECT_EQ(std::string(name), "Zelo Vi");
  EXPECT_EQ(std::string(version), "Ver");
}

TEST(CaptureWindow, AnswersOnlyOnceConnected) {
  FakeCard card;
  CaptureHost host;
  ASSERT_NE(host.capture(), nullptr);
  CAPDRIVERCAPS caps{};
  CAPSTATUS status{};
  EXPECT_FALSE(host.send(WM_CAP_DRIVER_GET_CAPS, sizeof caps, &caps));
  EXPECT_FALSE(host.send(WM_CAP_GET_STATUS, sizeof status, &status));
  EXPECT_FALSE(host.send(WM_CAP_SET_PREVIEW, 1));
  EXPECT_FALSE(host.send(WM_CAP_EDIT_COPY));
  EXPECT_FALSE(host.send(WM_CAP_GRAB_FRAME_NOSTOP));
  EXPECT_FALSE(host.send(WM_CAP_DLG_VIDEOSOURCE));
  EXPECT_FALSE(host.send(WM_CAP_DLG_VIDEOFORMAT));
  EXPECT_FALSE(host.send(WM_CAP_DLG_VIDEOCOMPRESSION));
  EXPECT_FALSE(host.send(WM_CAP_DRIVER_DISCONNECT));
  EXPECT_FALSE(host.send(WM_CAP_DRIVER_CONNECT, 1));  // one driver installed

  EXPECT_TRUE(host.send(WM_CAP_DRIVER_CONNECT, 0));
  EXPECT_TRUE(host.send(WM_CAP_GRAB_FRAME_NOSTOP));
  ASSERT_TRUE(host.send(WM_CAP_DRIVER_GET_CAPS, sizeof caps, &caps));
  EXPECT_TRUE(caps.fHasOverlay);
  ASSERT_TRUE(host.send(WM_CAP_GET_STATUS, sizeof status, &status));
  EXPECT_EQ(status.uiImageWidth, 320u);
  EXPECT_EQ(status.uiImageHeight, 240u);
  EXPECT_TRUE(host.send(WM_CAP_DRIVER_DISCONNECT));
  EXPECT_FALSE(host.send(WM_CAP_DRIVER_GET_CAPS, sizeof caps, &caps));
}

TEST(CaptureWindow, RecordsAreFilledOnlyAsFarAsTheirSize) {
  CaptureHost host;
  host.connect();
  unsigned char caps[sizeof(CAPDRIVERCAPS) + 4];
  std::memset(caps, 0xAB, sizeof caps);
  ASSERT_TRUE(host.send(WM_CAP_DRIVER_GET_CAPS, 8, caps));  // wDeviceIndex and fHasOverlay
  EXPECT_EQ(caps[4], 1);
  EXPECT_EQ(caps[8], 0xAB);
  EXPECT_EQ(caps[sizeof(CAPDRIVERCAPS)], 0xAB);
}

TEST(CaptureWindow, DefaultFormatAndOverlayFollowTheConfiguration) {
  ScopedConfig config({{"FORMAT", "768x576"}, {"OVERLAY", "0"}});
  CaptureHost host;
  host.connect();
  CAPDRIVERCAPS caps{};
  CAPSTATUS status{};
  ASSERT_TRUE(host.send(WM_CAP_DRIVER_GET_CAPS, sizeof caps, &caps));
  EXPECT_FALSE(caps.fHasOverlay);
  EXPECT_FALSE(host.send(WM_CAP_SET_OVERLAY, 1));
  ASSERT_TRUE(host.send(WM_CAP_GET_STATUS, sizeof status, &status));
  EXPECT_EQ(status.uiImageWidth, 768u);
  EXPECT_EQ(status.uiImageHeight, 576u);
  EXPECT_FALSE(status.fOverlayWindow);
}

TEST(CaptureWindow, UnofferedFormatFallsBackTo320x240) {
  ScopedConfig config({{"FORMAT", "800x600"}});
  CaptureHost host;
  host.connect();
  CAPSTATUS status{};
  ASSERT_TRUE(host.send(WM_CAP_GET_STATUS, sizeof status, &status));
  EXPECT_EQ(status.uiImageWidth, 320u);
}

TEST(CaptureWindow, OverlayAndPreviewReplaceEachOther) {
  CaptureHost host;
  host.connect();
  auto shown = [&] {
    CAPSTATUS status{};
    host.send(WM_CAP_GET_STATUS, sizeof status, &status);
    return std::make_pair(status.fOverlayWindow != 0, status.fLiveWindow != 0);
  };
  EXPECT_TRUE(host.send(WM_CAP_SET_OVERLAY, 1));
  EXPECT_EQ(shown(), std::make_pair(true, false));
  EXPECT_TRUE(host.send(WM_CAP_SET_PREVIEW, 1));
  EXPECT_EQ(shown(), std::make_pair(false, true));
  EXPECT_TRUE(host.send(WM_CAP_SET_OVERLAY, 1));
  EXPECT_EQ(shown(), std::make_pair(true, false));
  EXPECT_TRUE(host.send(WM_CAP_SET_PREVIEW, 0));  // preview is not on: the overlay stays
  EXPECT_EQ(shown(), std::make_pair(true, false));
  EXPECT_TRUE(host.send(WM_CAP_SET_OVERLAY, 0));
  EXPECT_EQ(shown(), std::make_pair(false, false));
}

TEST(CaptureWindow, RefusesRecordsItCannotUse) {
  CaptureHost host;
  host.connect();
  WAVEFORMATEX badBlock = pcmFormat(44100, 16, 2);
  badBlock.nBlockAlign = 3;
  WAVEFORMATEX notPcm = pcmFormat(44100, 16, 2);
  notPcm.wFormatTag = 2;
  WAVEFORMATEX good = pcmFormat(22050, 8, 1);
  EXPECT_FALSE(host.send(WM_CAP_SET_AUDIOFORMAT, sizeof badBlock, &badBlock));
  EXPECT_FALSE(host.send(WM_CAP_SET_AUDIOFORMAT, sizeof notPcm, &notPcm));
  EXPECT_FALSE(host.send(WM_CAP_SET_AUDIOFORMAT, 8, &good));
  EXPECT_FALSE(host.send(WM_CAP_SET_AUDIOFORMAT, sizeof good, LPARAM{0}));
  EXPECT_TRUE(host.send(WM_CAP_SET_AUDIOFORMAT, sizeof good, &good));

  CAPTUREPARMS noPeriod = programParms(true);
  noPeriod.dwRequestMicroSecPerFrame = 0;
  CAPTUREPARMS parms = programParms(true);
  EXPECT_TRUE(host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms));
  EXPECT_FALSE(host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof noPeriod, &noPeriod));
  CAPTUREPARMS back{};
  ASSERT_TRUE(host.send(WM_CAP_GET_SEQUENCE_SETUP, sizeof back, &back));
  EXPECT_EQ(back.dwRequestMicroSecPerFrame, 40000u);
  EXPECT_EQ(back.vKeyAbort, 0xFBu);

  std::string longPath(MAX_PATH + 10, 'a');
  EXPECT_FALSE(host.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, longPath.c_str()));
  EXPECT_FALSE(host.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, ""));
  EXPECT_FALSE(host.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, LPARAM{0}));
}

// What the program sends at start-up and before a recording, as the record shows it to another process.
TEST(MessageRecord, OneLinePerMessageWithItsParameters) {
  std::string record = freshPath("record-messages.txt");
  ScopedConfig config({{"RECORD", record}});
  CaptureHost host;
  host.connect();
  CAPDRIVERCAPS caps{};
  host.send(WM_CAP_DRIVER_GET_CAPS, sizeof caps, &caps);
  host.send(WM_CAP_SET_CALLBACK_YIELD, 0, LPARAM{0});
  host.send(WM_CAP_SET_OVERLAY, 1);
  host.send(WM_CAP_SET_PREVIEWRATE, 33);
  WAVEFORMATEX audio = pcmFormat(44100, 16, 2);
  host.send(WM_CAP_SET_AUDIOFORMAT, 18, &audio);
  std::string file = freshPath("record-messages.avi");
  host.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, file.c_str());
  host.send(WM_CAP_FILE_ALLOCATE, 0, LPARAM{0x100000});
  CAPTUREPARMS parms = programParms(true);
  parms.AVStreamMaster = AVSTREAMMASTER_AUDIO;
  host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);
  host.send(WM_CAP_DRIVER_DISCONNECT);
  DeleteFileA(file.c_str());

  std::vector<std::string> lines = readLines(record);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0].rfind("capCreateCaptureWindowA name=\"CapWnd\" style=0x50000000 x=0 y=0 width=0 height=0 parent=0x", 0), 0u);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 5), " id=1");
  EXPECT_EQ(lines[1], "WM_CAP_DRIVER_CONNECT index=0");
  EXPECT_EQ(lines[2], "WM_CAP_DRIVER_GET_CAPS size=44");
  EXPECT_EQ(lines[3], "WM_CAP_SET_CALLBACK_YIELD callback=0x00000000");
  EXPECT_EQ(lines[4], "WM_CAP_SET_OVERLAY enable=1");
  EXPECT_EQ(lines[5], "WM_CAP_SET_PREVIEWRATE period=33");
  EXPECT_EQ(lines[6], "WM_CAP_SET_AUDIOFORMAT size=18 wFormatTag=1 nChannels=2 nSamplesPerSec=44100 "
                      "nAvgBytesPerSec=176400 nBlockAlign=4 wBitsPerSample=16 cbSize=0");
  EXPECT_EQ(lines[7], "WM_CAP_FILE_SET_CAPTURE_FILE path=\"" + file + "\"");
  EXPECT_EQ(lines[8], "WM_CAP_FILE_ALLOCATE bytes=1048576");
  EXPECT_EQ(lines[9], "WM_CAP_SET_SEQUENCE_SETUP size=96 dwRequestMicroSecPerFrame=40000 fMakeUserHitOKToCapture=0 "
                      "wPercentDropForError=10 fYield=1 dwIndexSize=324000 wChunkGranularity=0 fUsingDOSMemory=0 "
                      "wNumVideoRequested=16 fCaptureAudio=1 wNumAudioRequested=10 vKeyAbort=251 fAbortLeftMouse=0 "
                      "fAbortRightMouse=0 fLimitEnabled=0 wTimeLimit=0 fMCIControl=0 fStepMCIDevice=0 "
                      "dwMCIStartTime=0 dwMCIStopTime=0 fStepCaptureAt2x=0 wStepCaptureAverageFrames=3 "
                      "dwAudioBufferSize=0 fDisableWriteCache=1 AVStreamMaster=0");
  EXPECT_EQ(lines[10], "WM_CAP_DRIVER_DISCONNECT");
}

TEST(MessageRecord, ShortRecordsShowOnlyWhatWasGiven) {
  std::string record = freshPath("record-short.txt");
  ScopedConfig config({{"RECORD", record}});
  CaptureHost host;
  CAPTUREPARMS parms = programParms(true);
  host.send(WM_CAP_SET_SEQUENCE_SETUP, 8, &parms);
  host.send(WM_CAP_SET_AUDIOFORMAT, 18, LPARAM{0});
  host.send(WM_CAP_START + 99, 7, LPARAM{0x1234});
  std::vector<std::string> lines = readLines(record);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "WM_CAP_SET_SEQUENCE_SETUP size=8 dwRequestMicroSecPerFrame=40000 fMakeUserHitOKToCapture=0");
  EXPECT_EQ(lines[2], "WM_CAP_SET_AUDIOFORMAT size=18 format=null");
  EXPECT_EQ(lines[3], "WM_CAP_START+99 wParam=7 lParam=0x00001234");
}

namespace {
LRESULT CALLBACK ignoreFrame(HWND, LPVIDEOHDR) { return TRUE; }
LRESULT CALLBACK ignoreSound(HWND, LPWAVEHDR) { return TRUE; }

std::string callbackText(const void* callback) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(callback)));
  return text;
}
}  // namespace

// The frame path's messages, each with its line, so that a test of the program can tell them from the
// description's own.
TEST(MessageRecord, TheStreamsMessagesHaveLinesOfTheirOwn) {
  std::string record = freshPath("record-streams.txt");
  ScopedConfig config({{"RECORD", record}});
  FakeCard card;
  CaptureHost host;
  host.connect();
  host.send(WM_CAP_SET_CALLBACK_FRAME, 0, reinterpret_cast<LPARAM>(ignoreFrame));
  host.send(WM_CAP_SET_CALLBACK_VIDEOSTREAM, 0, reinterpret_cast<LPARAM>(ignoreFrame));
  host.send(WM_CAP_SET_CALLBACK_WAVESTREAM, 0, reinterpret_cast<LPARAM>(ignoreSound));
  BITMAPINFOHEADER format{};
  host.send(WM_CAP_GET_VIDEOFORMAT, sizeof format, &format);
  format.biCompression = mmioFOURCC('Y', 'U', 'Y', '2');
  format.biBitCount = 16;
  format.biHeight = -240;
  format.biSizeImage = 0;
  host.send(WM_CAP_SET_VIDEOFORMAT, sizeof format, &format);
  format.biCompression = BI_RGB;
  host.send(WM_CAP_SET_VIDEOFORMAT, 20, &format);
  host.send(WM_CAP_SET_VIDEOFORMAT, 40, LPARAM{0});
  CAPTUREPARMS parms = programParms(false);
  host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);
  host.send(WM_CAP_SEQUENCE_NOFILE);
  host.send(WM_CAP_STOP);

  std::vector<std::string> lines = readLines(record);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[2], "WM_CAP_SET_CALLBACK_FRAME callback=" + callbackText(reinterpret_cast<void*>(ignoreFrame)));
  EXPECT_EQ(lines[3], "WM_CAP_SET_CALLBACK_VIDEOSTREAM callback=" + callbackText(reinterpret_cast<void*>(ignoreFrame)));
  EXPECT_EQ(lines[4], "WM_CAP_SET_CALLBACK_WAVESTREAM callback=" + callbackText(reinterpret_cast<void*>(ignoreSound)));
  EXPECT_EQ(lines[5], "WM_CAP_GET_VIDEOFORMAT size=40");
  EXPECT_EQ(lines[6], "WM_CAP_SET_VIDEOFORMAT size=40 biSize=40 biWidth=320 biHeight=-240 biPlanes=1 biBitCount=16 "
                      "biCompression=\"YUY2\" biSizeImage=0 biXPelsPerMeter=0 biYPelsPerMeter=0 biClrUsed=0 "
                      "biClrImportant=0");
  EXPECT_EQ(lines[7], "WM_CAP_SET_VIDEOFORMAT size=20 biSize=40 biWidth=320 biHeight=-240 biPlanes=1 biBitCount=16 "
                      "biCompression=0");
  EXPECT_EQ(lines[8], "WM_CAP_SET_VIDEOFORMAT size=40 format=null");
  EXPECT_EQ(lines[10], "WM_CAP_SEQUENCE_NOFILE");
  EXPECT_EQ(lines[11], "WM_CAP_STOP");
}

// The frame stamp read back the way FrameStamp.h lays it out: from every pixel format of the stream, from
// the screen at half and twice the frame's size, and from a recorded file, where it is each frame's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/virtualcard/capture/StreamHarness.h"

using namespace captest;

namespace {

struct StampFormat {
  const char* name;
  uint32_t compression;
  uint16_t bits;
};

class StampInFormat : public testing::TestWithParam<StampFormat> {};

}  // namespace

TEST_P(StampInFormat, EachStreamedFrameCarriesItsIndex) {
  ScopedConfig config({{"STAMP", "1"}, {"FORMAT", "160x120"}});
  FakeCard card;
  card.show(stationPicture(3, "Four"));
  // One log serves the whole process, so frames left by an earlier test would meet the count below
  // at once.
  streamLog().clear();
  CaptureHost host(160, 120);
  host.connect();
  BITMAPINFOHEADER asked = headerFor(GetParam().compression, GetParam().bits, 160, 120);
  ASSERT_TRUE(host.send(WM_CAP_SET_VIDEOFORMAT, sizeof asked, &asked));
  ASSERT_TRUE(startStream(host, streamParms(true, false)));
  ASSERT_TRUE(pumpUntil([] { return streamLog().frameCount() >= 5; }));
  ASSERT_TRUE(host.send(WM_CAP_STOP));
  FrameLayout layout = layoutOf(currentFormat(host));
  // The index comes from the capture time, not from the place in the log, as a dropped frame makes
  // the two differ: a frame at 120 ms is index 120 / 40 = 3 even if it is the third one logged.
  for (const StreamFrame& f : streamLog().frames())
    EXPECT_EQ(stampOfFrame(f.bytes.data(), layout), static_cast<long>(f.timeCaptured / cardFrameMs));
}

INSTANTIATE_TEST_SUITE_P(Layouts, StampInFormat,
                         testing::Values(StampFormat{"Rgb24", BI_RGB, 24}, StampFormat{"Rgb32", BI_RGB, 32},
                                         StampFormat{"Yuy2", fourccYuy2, 16}, StampFormat{"Uyvy", fourccUyvy, 16}),
                         [](const testing::TestParamInfo<StampFormat>& info) { return std::string(info.param.name); });

// With no STAMP set the reader has to turn the picture down by its guard cells or its parity, so
// this also checks that an ordinary picture isn't taken for a number.
TEST(Stamp, NoneWithoutTheKey) {
  FakeCard card;
  card.show(stationPicture(3, "Four"));
  streamLog().clear();
  CaptureHost host(160, 120);
  host.connect();
  ASSERT_TRUE(startStream(host, streamParms(true, false)));
  ASSERT_TRUE(pumpUntil([] { return streamLog().frameCount() >= 2; }));
  ASSERT_TRUE(host.send(WM_CAP_STOP));
  FrameLayout layout = layoutOf(currentFormat(host));
  for (const StreamFrame& f : streamLog().frames()) EXPECT_EQ(stampOfFrame(f.bytes.data(), layout), -1);
}

namespace {

struct ScaledCase {
  const char* format;
  int windowWidth, windowHeight;
};

class StampOnScreen : public testing::TestWithParam<ScaledCase> {};

}  // namespace

// The preview scales the frame to the window: the stamp reads at half and twice the frame's size, and the
// number goes up with the card's frames.
TEST_P(StampOnScreen, ReadsFromTheScaledPicture) {
  ScopedConfig config({{"STAMP", "1"}, {"FORMAT", GetParam().format}});
  FakeCard card;
  card.show(stationPicture(5, "Six"));
  CaptureHost host(GetParam().windowWidth, GetParam().windowHeight);
  host.connect();
  host.send(WM_CAP_SET_PREVIEWRATE, 40);
  ASSERT_TRUE(host.send(WM_CAP_SET_PREVIEW, 1));
  long first = -1, later = -1;
  // The assignment inside the condition keeps the reading that passed. Above 0 means a stamp was
  // read, not -1, and that it isn't frame 0.
  ASSERT_TRUE(pumpUntil([&] { return (first = stampOfPixels(readWindow(host.capture()))) > 0; }));
  ASSERT_TRUE(pumpUntil([&] { return (later = stampOfPixels(readWindow(host.capture()))) >= first + 3; }));
  // 100 frames are 4 s at 40 ms each, so a number this far ahead is taken for a misread.
  EXPECT_LT(later, first + 100);
}

// At 80 pixels across, a cell of the stamp is 2 pixels wide and its band under 4 high, the
// tightest of these cases.
INSTANTIATE_TEST_SUITE_P(Scales, StampOnScreen,
                         testing::Values(ScaledCase{"768x576", 384, 288}, ScaledCase{"320x240", 640, 480},
                                         ScaledCase{"160x120", 80, 60}),
                         [](const testing::TestParamInfo<ScaledCase>& info) {
                           return std::to_string(info.param.windowWidth) + "x" + std::to_string(info.param.windowHeight);
                         });

TEST(Stamp, ARecordedFrameCarriesItsPlaceInTheFile) {
  ScopedConfig config({{"STAMP", "1"}, {"FORMAT", "160x120"}});
  FakeCard card;
  card.show(stationPicture(3, "Four"));
  CaptureHost host(160, 120);
  host.connect();
  std::string path = freshPath("stamped.avi");
  host.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, path.c_str());
  CAPTUREPARMS parms = programParms(false);
  host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);
  ASSERT_TRUE(host.send(WM_CAP_SEQUENCE));
  pumpFor(600);
  ASSERT_TRUE(host.send(WM_CAP_STOP));

  AVIFileInit();
  PAVISTREAM stream = nullptr;
  ASSERT_EQ(AVIStreamOpenFromFileA(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), 0);
  FrameLayout layout{BI_RGB, 24, 160, 120};
  // A row of 160 pixels takes 480 bytes, already a multiple of 4, so no padding is needed.
  std::vector<uint8_t> frame(160 * 120 * 3);
  LONG read = 0;
  for (LONG i = 0; i < AVIStreamLength(stream); ++i) {
    LONG bytes = 0;
    // At an empty place the buffer still holds the frame read before, so without the test on the
    // byte count its old stamp would be compared with the new place.
    if (AVIStreamRead(stream, i, 1, frame.data(), static_cast<LONG>(frame.size()), &bytes, nullptr) != 0 || bytes == 0)
      continue;  // a dropped frame leaves its place empty
    EXPECT_EQ(stampOfFrame(frame.data(), layout), i);
    ++read;
  }
  AVIStreamRelease(stream);
  AVIFileExit();
  // Guards against a loop that skipped everything; 600 ms are about 15 frames, which leaves room
  // for drops.
  EXPECT_GT(read, 5);
  DeleteFileA(path.c_str());
}

// The capture format: what WM_CAP_GET_VIDEOFORMAT reports, what WM_CAP_SET_VIDEOFORMAT takes and refuses,
// and the frames of each pixel format as the stream and the frame callback hand them over: known colours
// as the bytes of the layout (ITU-R BT.601 studio range for YUV).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "tests/virtualcard/capture/StreamHarness.h"

using namespace captest;

namespace {

// Drives a capture window through its WM_CAP messages and checks that the format it reports and
// the frames it delivers agree. One FormatCase row supplies both the request, made by message or
// by configuration key, and the expectation: the frame size and the bytes at three known points.
// Frames arrive by two roads, the stream's log and logFrame's global list, and expectTestCard
// judges both. These logs outlive a test, so they are cleared before new frames are counted. The
// later tests cover refusals, the states in which a format may change, and what reaches the frame
// callback.
constexpr int width = 320, height = 240;

struct FormatCase {
  const char* name;
  const char* configWord;  // the same format by the configuration's key
  uint32_t compression;
  uint16_t bits;
  // Bytes of one whole frame, held against biSizeImage and against the length of the frames that
  // arrive.
  DWORD frameBytes;
  bool yuv;
};

// The layout's bytes of a colour: blue, green, red for the DIBs; Y, Cb, Cr by the definition of BT.601's
// studio range (0.299, 0.587, 0.114; luma 16 to 235, colour differences 16 to 240) for YUV.
PixelBytes expectedBytes(bool yuv, double red, double green, double blue) {
  if (!yuv) return {static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red)};
  // The station colour 40, 160, 40 has luma 11.96 + 93.92 + 4.56 = 110.44, which gives Y 110.85,
  // Cb 93.08 and Cr 83.87, so 111, 93 and 84 after rounding.
  double luma = 0.299 * red + 0.587 * green + 0.114 * blue;
  auto level = [](double v) { return static_cast<uint8_t>(std::lround(v)); };
  // 1.772 is 2 * (1 - 0.114) and 1.402 is 2 * (1 - 0.299), so each difference spans -0.5 to 0.5
  // before 224 scales it. Pure blue has luma 29.07: 225.93 / 451.86 is 0.5, and Cb reaches 240.
  return {level(16 + 219 * luma / 255), level(128 + 224 * (blue - luma) / (1.772 * 255)),
          level(128 + 224 * (red - luma) / (1.402 * 255))};
}

// One level of difference passes, so a conversion that rounds another way still matches.
void expectNear(PixelBytes actual, PixelBytes expected, const char* what) {
  EXPECT_NEAR(actual.a, expected.a, 1) << what;
  EXPECT_NEAR(actual.b, expected.b, 1) << what;
  EXPECT_NEAR(actual.c, expected.c, 1) << what;
}

// Known places of the test card at 320 x 240: the band of the station's colour, the caption box's black,
// the last grey step's white.
struct Place {
  const char* what;
  int x, y;
  double red, green, blue;
};
// Black and white are neutral in YUV (16, 128, 128 and 235, 128, 128); only the station colour,
// with Cb 93 and Cr 84, shows the two colour differences exchanged.
constexpr Place places[] = {{"station colour", 160, 105, 40, 160, 40},
                            {"caption black", 20 + 160, 36, 0, 0, 0},
                            {"white step", 265, 135, 255, 255, 255}};

// The layout comes from the case and not from the driver's answer, so a frame packed another way
// fails here. The caller checks the length first, since pixelBytes gets a bare pointer.
void expectTestCard(const std::vector<uint8_t>& frame, const FormatCase& c) {
  FrameLayout layout{c.compression, c.bits, width, height};
  for (const Place& p : places) expectNear(pixelBytes(frame.data(), layout, p.x, p.y), expectedBytes(c.yuv, p.red, p.green, p.blue), p.what);
}

// Held while logFrame adds a frame and while grabbedCount reads the size. The tests read the
// elements without it, on the thread they expect the callback to run on.
std::mutex grabLock;
std::vector<StreamFrame> grabbed;

LRESULT CALLBACK logFrame(HWND, LPVIDEOHDR h) {
  std::lock_guard<std::mutex> hold(grabLock);
  // The bytes are copied because the buffer is the caller's and the tests look at them after the
  // callback has returned. dwBytesUsed sets the length, so unused room in the buffer is left out.
  grabbed.push_back({std::vector<uint8_t>(h->lpData, h->lpData + h->dwBytesUsed), h->dwTimeCaptured, h->dwBytesUsed,
                     h->dwBufferLength, h->dwFlags, GetCurrentThreadId(), GetTickCount()});
  return TRUE;
}

size_t grabbedCount() {
  std::lock_guard<std::mutex> hold(grabLock);
  return grabbed.size();
}

class PixelFormat : public testing::TestWithParam<FormatCase> {
 protected:
  void SetUp() override {
    streamLog().clear();
    grabbed.clear();
    // The picture is up before a test body connects its host. The host is a local of that body, so
    // it is gone before the card is destroyed.
    card.show(stationPicture(1, "Two"));
  }
  FakeCard card;
};

}  // namespace

TEST_P(PixelFormat, SetFormatsFramesComeInItsLayoutToTheStreamAndTheFrameCallback) {
  const FormatCase& c = GetParam();
  CaptureHost host(width, height);
  host.connect();
  BITMAPINFOHEADER asked = headerFor(c.compression, c.bits, width, height);
  ASSERT_TRUE(host.send(WM_CAP_SET_VIDEOFORMAT, sizeof asked, &asked));
  BITMAPINFOHEADER given = currentFormat(host);
  EXPECT_EQ(given.biCompression, c.compression);
  EXPECT_EQ(given.biBitCount, c.bits);
  EXPECT_EQ(given.biWidth, width);
  EXPECT_EQ(given.biHeight, height);  // positive: DIBs bottom-up, YUV top-down by their FOURCC
  EXPECT_EQ(given.biSizeImage, c.frameBytes);

  ASSERT_TRUE(startStream(host, streamParms(true, false)));
  // A second frame shows that the stream goes on past the first. The log is copied only after the
  // stop, when the sequence no longer adds to it.
  ASSERT_TRUE(pumpUntil([] { return streamLog().frameCount() >= 2; }));
  ASSERT_TRUE(host.send(WM_CAP_STOP));
  std::vector<StreamFrame> frames = streamLog().frames();
  // A short frame must end the test here, before pixels are read at offsets computed for the full
  // size.
  ASSERT_EQ(frames[0].bytes.size(), c.frameBytes);
  expectTestCard(frames[0].bytes, c);

  ASSERT_TRUE(host.send(WM_CAP_SET_CALLBACK_FRAME, 0, reinterpret_cast<LPARAM>(logFrame)));
  // The grab must call logFrame before the message returns: the count is checked at once, with no
  // pumping in between.
  ASSERT_TRUE(host.send(WM_CAP_GRAB_FRAME_NOSTOP));
  ASSERT_EQ(grabbedCount(), 1u);
  EXPECT_EQ(grabbed[0].thread, GetCurrentThreadId());
  ASSERT_EQ(grabbed[0].bytes.size(), c.frameBytes);
  expectTestCard(grabbed[0].bytes, c);
}

TEST_P(PixelFormat, TheConfigurationChoosesANewWindowsFormat) {
  const FormatCase& c = GetParam();
  // No WM_CAP_SET_VIDEOFORMAT is sent here, so a format other than the default can come only from
  // the key.
  ScopedConfig config({{"PIXELFORMAT", c.configWord}});
  CaptureHost host(width, height);
  host.connect();
  BITMAPINFOHEADER given = currentFormat(host);
  EXPECT_EQ(given.biCompression, c.compression);
  EXPECT_EQ(given.biBitCount, c.bits);
  EXPECT_EQ(given.biSizeImage, c.frameBytes);
}

// Sizes are 320 * 240 pixels times 3, 4 or 2 bytes. The rows of 960, 1280 and 640 bytes are
// already multiples of four, so no padding is added.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PixelFormat,
    testing::Values(FormatCase{"Rgb24", "rgb24", BI_RGB, 24, 230400, false},
                    FormatCase{"Rgb32", "rgb32", BI_RGB, 32, 307200, false},
                    FormatCase{"Yuy2", "yuy2", fourccYuy2, 16, 153600, true},
                    FormatCase{"Uyvy", "uyvy", fourccUyvy, 16, 153600, true},
                    // A FOURCC no program decodes, carrying YUY2's bytes, for the program's fallback.
                    FormatCase{"Undrawable", "undrawable", fourccUndrawable, 16, 153600, true}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(PixelFormatConfig, AnUnknownWordLeavesTheCardsDefault) {
  ScopedConfig config({{"PIXELFORMAT", "mjpg"}});
  CaptureHost host(width, height);
  host.connect();
  BITMAPINFOHEADER given = currentFormat(host);
  EXPECT_EQ(given.biCompression, static_cast<DWORD>(BI_RGB));
  EXPECT_EQ(given.biBitCount, 24);
}

namespace {

struct RefusalCase {
  const char* name;
  BITMAPINFOHEADER header;
  // Sent as wParam, apart from the header, so a case can claim fewer bytes than a whole header
  // has.
  WPARAM size;
};

BITMAPINFOHEADER withPlanes(BITMAPINFOHEADER h, WORD planes) {
  h.biPlanes = planes;
  return h;
}

class FormatRefusal : public testing::TestWithParam<RefusalCase> {};

}  // namespace

TEST_P(FormatRefusal, AFormatTheCardCannotGiveIsRefusedAndTheFormatStays) {
  CaptureHost host(width, height);
  host.connect();
  BITMAPINFOHEADER before = currentFormat(host);
  BITMAPINFOHEADER asked = GetParam().header;
  EXPECT_FALSE(host.send(WM_CAP_SET_VIDEOFORMAT, GetParam().size, &asked));
  BITMAPINFOHEADER after = currentFormat(host);
  // The header's 40 bytes have no padding between fields, so memcmp compares values only and
  // catches a change in any of them.
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

// TopDownDib is refused for RGB, though YUV takes a negative height. HugeHeight is the smallest
// LONG, written as a subtraction because its digits do not fit a LONG as a positive literal;
// negating it would overflow. RecordCutShort has an acceptable header but claims only 20 of its 40
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Headers, FormatRefusal,
    testing::Values(RefusalCase{"UnofferedSize", headerFor(BI_RGB, 24, 800, 600), sizeof(BITMAPINFOHEADER)},
                    RefusalCase{"BitsOfAnotherLayout", headerFor(fourccYuy2, 24, 320, 240), sizeof(BITMAPINFOHEADER)},
                    RefusalCase{"UnknownFourcc", headerFor(mmioFOURCC('M', 'J', 'P', 'G'), 24, 320, 240),
                                sizeof(BITMAPINFOHEADER)},
                    RefusalCase{"RgbOf16Bits", headerFor(BI_RGB, 16, 320, 240), sizeof(BITMAPINFOHEADER)},
                    RefusalCase{"TwoPlanes", withPlanes(headerFor(BI_RGB, 24, 320, 240), 2), sizeof(BITMAPINFOHEADER)},
                    RefusalCase{"TopDownDib", headerFor(BI_RGB, 24, 320, -240), sizeof(BITMAPINFOHEADER)},
                    RefusalCase{"HugeHeight", headerFor(fourccYuy2, 16, 320, -0x7FFFFFFF - 1), sizeof(BITMAPINFOHEADER)},
                    RefusalCase{"RecordCutShort", headerFor(fourccYuy2, 16, 320, 240), 20}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(VideoFormat, SizesAndTheRulesAroundTheFormat) {
  FakeCard card;
  CaptureHost host(width, height);
  BITMAPINFOHEADER yuy2 = headerFor(fourccYuy2, 16, 768, -576);  // top-down either way for YUV
  EXPECT_EQ(host.send(WM_CAP_GET_VIDEOFORMAT, 0, LPARAM{0}), 0);  // no driver: no format
  EXPECT_FALSE(host.send(WM_CAP_SET_VIDEOFORMAT, sizeof yuy2, &yuy2));
  host.connect();
  // Without a buffer the message returns the size a caller must provide, 40 bytes.
  EXPECT_EQ(host.send(WM_CAP_GET_VIDEOFORMAT, 0, LPARAM{0}), static_cast<LRESULT>(sizeof(BITMAPINFOHEADER)));
  EXPECT_FALSE(host.send(WM_CAP_SET_VIDEOFORMAT, sizeof yuy2, LPARAM{0}));

  ASSERT_TRUE(host.send(WM_CAP_SET_VIDEOFORMAT, sizeof yuy2, &yuy2));
  BITMAPINFOHEADER given = currentFormat(host);
  EXPECT_EQ(given.biHeight, 576);
  EXPECT_EQ(given.biSizeImage, 768u * 576 * 2);
  CAPSTATUS status{};
  host.send(WM_CAP_GET_STATUS, sizeof status, &status);
  EXPECT_EQ(status.uiImageWidth, 768u);
  EXPECT_EQ(status.uiImageHeight, 576u);

  // A short buffer gets only what it has room for.
  unsigned char part[16];
  // The filler shows which bytes were written: the call may touch bytes 0 to 7 and must leave byte
  // 8 alone, while still returning the full 40.
  std::memset(part, 0xAB, sizeof part);
  EXPECT_EQ(host.send(WM_CAP_GET_VIDEOFORMAT, 8, part), static_cast<LRESULT>(sizeof(BITMAPINFOHEADER)));
  EXPECT_EQ(part[0], sizeof(BITMAPINFOHEADER));
  // 768 is 0x0300, stored low byte first in bytes 4 to 7, so byte 5 holds 3.
  EXPECT_EQ(part[5], 768 >> 8);  // biWidth
  EXPECT_EQ(part[8], 0xAB);

  // The format stays while a sequence runs.
  streamLog().clear();
  ASSERT_TRUE(startStream(host, streamParms(true, false)));
  BITMAPINFOHEADER rgb = headerFor(BI_RGB, 24, 320, 240);
  // The same request is refused now and taken after WM_CAP_STOP, so the running sequence is the
  // reason and not the format.
  EXPECT_FALSE(host.send(WM_CAP_SET_VIDEOFORMAT, sizeof rgb, &rgb));
  EXPECT_TRUE(host.send(WM_CAP_STOP));
  EXPECT_TRUE(host.send(WM_CAP_SET_VIDEOFORMAT, sizeof rgb, &rgb));
}

TEST(FrameCallback, AGrabLeavesTheClipboardAndTheLivePictureAsTheyWere) {
  FakeCard card;
  card.show(stationPicture(1, "Two"));
  grabbed.clear();
  CaptureHost host(width, height);
  host.connect();
  // The overlay is the live picture that the grab must not switch off; fOverlayWindow tells
  // afterwards.
  ASSERT_TRUE(host.send(WM_CAP_SET_OVERLAY, 1));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const char text[] = "the user's copy";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  std::memcpy(GlobalLock(memory), text, sizeof text);
  GlobalUnlock(memory);
  // The clipboard owns the memory from here on, so the test does not free it.
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();

  ASSERT_TRUE(host.send(WM_CAP_SET_CALLBACK_FRAME, 0, reinterpret_cast<LPARAM>(logFrame)));
  ASSERT_TRUE(host.send(WM_CAP_GRAB_FRAME_NOSTOP));
  EXPECT_EQ(grabbedCount(), 1u);
  CAPSTATUS status{};
  host.send(WM_CAP_GET_STATUS, sizeof status, &status);
  EXPECT_TRUE(status.fOverlayWindow);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // A bitmap here would mean that the grab had gone by way of the clipboard.
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  auto* held = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
  EXPECT_STREQ(held, text);
  GlobalUnlock(GetClipboardData(CF_TEXT));
  CloseClipboard();
  // A null callback takes logFrame out again; the grab itself must still succeed.
  EXPECT_TRUE(host.send(WM_CAP_SET_CALLBACK_FRAME, 0, LPARAM{0}));
  EXPECT_TRUE(host.send(WM_CAP_GRAB_FRAME_NOSTOP));
  EXPECT_EQ(grabbedCount(), 1u);  // no callback, no call
}

// The frame callback is the preview's too: the driver calls it with every preview frame before drawing it,
// and never with the overlay, whose frames go to the screen without passing the driver.
TEST(FrameCallback, PreviewFramesGoThroughItAndOverlayFramesDoNot) {
  FakeCard card;
  card.show(stationPicture(1, "Two"));
  grabbed.clear();
  CaptureHost host(width, height);
  host.connect();
  ASSERT_TRUE(host.send(WM_CAP_SET_CALLBACK_FRAME, 0, reinterpret_cast<LPARAM>(logFrame)));
  ASSERT_TRUE(host.send(WM_CAP_SET_OVERLAY, 1));
  // An absence needs time to show: 200 ms is longer than the three preview frames awaited below
  // should take at 40 ms each.
  pumpFor(200);
  EXPECT_EQ(grabbedCount(), 0u);
  host.send(WM_CAP_SET_PREVIEWRATE, 40);
  ASSERT_TRUE(host.send(WM_CAP_SET_PREVIEW, 1));
  EXPECT_TRUE(pumpUntil([] { return grabbedCount() >= 3; }));
  for (const StreamFrame& f : grabbed) EXPECT_EQ(f.thread, GetCurrentThreadId());
  host.send(WM_CAP_SET_PREVIEW, 0);
}

// A frame taller than one field is two fields taken 20 ms apart: the moving square's even lines lie where
// the square is at the frame's moment, its odd lines where it is half a frame later; everything else is
// still, so it is the same in both fields and in every frame. A frame of one field has one moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/virtualcard/capture/StreamHarness.h"

using namespace captest;

namespace {

constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t framesPerCrossing = 50;

struct InterlaceCase {
  const char* format;
  int width, height;
  bool interlaced;
};

uint32_t pixelOf(const StreamFrame& frame, const FrameLayout& layout, int x, int y) {
  PixelBytes p = pixelBytes(frame.bytes.data(), layout, x, y);
  return rgb(p.c, p.b, p.a);
}

// The square's left edge on a row, or -1 where the row has no white.
int squareLeft(const StreamFrame& frame, const FrameLayout& layout, int y) {
  for (int x = 0; x < layout.width; ++x)
    if (pixelOf(frame, layout, x, y) == white) return x;
  return -1;
}

struct Fields {
  int evenLeft, oddLeft;  // the square's left edge on the even and the odd lines of its rows
};

// Every even row of the square's band has the square at the same place, and every odd row too.
Fields fieldsOf(const StreamFrame& frame, const FrameLayout& layout) {
  int top = layout.height * 3 / 4, side = layout.height / 8;
  Fields fields{squareLeft(frame, layout, top), squareLeft(frame, layout, top + 1)};
  for (int y = top; y < top + side; ++y) {
    int left = squareLeft(frame, layout, y);
    EXPECT_EQ(left, y % 2 == 0 ? fields.evenLeft : fields.oddLeft) << "row " << y;
  }
  return fields;
}

class Interlace : public testing::TestWithParam<InterlaceCase> {};

}  // namespace

TEST_P(Interlace, TheSquaresFieldsAreHalfAFrameApartAndTheRestIsStill) {
  const InterlaceCase& c = GetParam();
  ScopedConfig config({{"FORMAT", c.format}});
  FakeCard card;
  card.show(stationPicture(1, "Two"));
  streamLog().clear();
  CaptureHost host(c.width / 2, c.height / 2);
  host.connect();
  ASSERT_TRUE(startStream(host, streamParms(true, false)));
  ASSERT_TRUE(pumpUntil([] { return streamLog().frameCount() >= 6; }));
  ASSERT_TRUE(host.send(WM_CAP_STOP));
  std::vector<StreamFrame> frames = streamLog().frames();
  FrameLayout layout = layoutOf(currentFormat(host));
  ASSERT_EQ(layout.height, c.height);

  int pairs = 0;
  for (size_t i = 0; i + 1 < frames.size(); ++i) {
    const StreamFrame &now = frames[i], &next = frames[i + 1];
    uint32_t phase = now.timeCaptured / cardFrameMs;
    if (next.timeCaptured != now.timeCaptured + cardFrameMs || phase % framesPerCrossing == framesPerCrossing - 1)
      continue;  // a pair of neighbours on one crossing of the path
    ++pairs;
    Fields a = fieldsOf(now, layout), b = fieldsOf(next, layout);
    if (c.interlaced) {
      EXPECT_LT(a.evenLeft, a.oddLeft) << "phase " << phase;  // the second field 20 ms on
      EXPECT_LT(a.oddLeft, b.evenLeft) << "phase " << phase;  // and before the next frame
    } else {
      EXPECT_EQ(a.evenLeft, a.oddLeft) << "phase " << phase;
      EXPECT_LT(a.evenLeft, b.evenLeft) << "phase " << phase;
    }
    // Only the square moves: outside its rows and its places, the two frames are the same.
    int top = c.height * 3 / 4, bottom = top + c.height / 8, side = c.height / 8;
    int moving = std::min(a.evenLeft, a.oddLeft), movedTo = std::max(b.evenLeft, b.oddLeft) + side;
    for (int y = 0; y < c.height; ++y) {
      bool band = y >= top && y < bottom;
      for (int x = 0; x < c.width; ++x) {
        if (band && x >= moving && x < movedTo) continue;
        ASSERT_EQ(pixelOf(now, layout, x, y), pixelOf(next, layout, x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(pairs, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, Interlace,
                         testing::Values(InterlaceCase{"768x576", 768, 576, true}, InterlaceCase{"640x480", 640, 480, true},
                                         InterlaceCase{"384x288", 384, 288, false},
                                         InterlaceCase{"320x240", 320, 240, false}),
                         [](const testing::TestParamInfo<InterlaceCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

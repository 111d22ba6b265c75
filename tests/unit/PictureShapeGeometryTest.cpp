// The three aspects: their order and names, the window's shape while sizing, the zoom steps and capture
// size, and where the picture sits in the client area.
#include <gtest/gtest.h>

#include <ostream>

#include "capture/PictureShape.h"
#include "capture/CaptureGeometry.h"
#include "video/FourThreeSizing.h"

namespace video {
std::ostream& operator<<(std::ostream& out, const Rect& r);
}

using capture::Aspect;
using video::Rect;

TEST(Aspect, StepsThroughTheThreeAndReadsNonsenseAsFourThree) {
  EXPECT_EQ(capture::nextAspect(Aspect::fourThree), Aspect::wide);
  EXPECT_EQ(capture::nextAspect(Aspect::wide), Aspect::wideZoom);
  EXPECT_EQ(capture::nextAspect(Aspect::wideZoom), Aspect::fourThree);
  EXPECT_STREQ(capture::aspectName(Aspect::fourThree), "4:3");
  EXPECT_STREQ(capture::aspectName(Aspect::wide), "16:9");
  EXPECT_STREQ(capture::aspectName(Aspect::wideZoom), "16:9 Zoom");
  for (int32_t stored : {-1, 3, 1000})
    EXPECT_EQ(capture::aspectFromSetting(stored), Aspect::fourThree) << stored;
  EXPECT_EQ(capture::aspectFromSetting(2), Aspect::wideZoom);
  EXPECT_STREQ(capture::aspectName(static_cast<Aspect>(7)), "4:3");
}

TEST(SixteenNineSizing, KeepsTheOuterRectangleAtSixteenToNineWithTheSameRules) {
  namespace edge = video::sizingEdge;
  const struct {
    const char* what;
    int edge;
    Rect proposed, expected;
  } cases[] = {
      {"right edge to 640 wide", edge::right, {0, 0, 640, 300}, {0, 0, 640, 360}},
      {"right edge, height cut toward zero", edge::right, {0, 0, 641, 300}, {0, 0, 641, 360}},
      {"bottom edge to 576 high", edge::bottom, {0, 0, 400, 576}, {0, 0, 1024, 576}},
      {"top edge, offset window", edge::top, {10, 20, 410, 200}, {10, 20, 330, 200}},
      {"bottom-right, wide", edge::bottomRight, {0, 0, 800, 300}, {0, 0, 800, 450}},
      {"bottom-right, tall", edge::bottomRight, {0, 0, 400, 400}, {0, 0, 711, 400}},
      {"top-left, wide", edge::topLeft, {0, 0, 800, 300}, {0, -150, 800, 300}},
      {"top-left, tall: cut toward zero", edge::topLeft, {0, 0, 400, 400}, {-311, 0, 400, 400}},
      {"corner at exactly 16:9", edge::bottomRight, {0, 0, 1024, 576}, {0, 0, 1024, 576}},
      {"corner at exactly 16:9", edge::topLeft, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
      {"edge value 0", 0, {0, 0, 500, 300}, {0, 0, 500, 300}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(video::keepAspectWhileSizing(c.edge, c.proposed, video::sixteenNine), c.expected) << c.what;
}

TEST(AspectGeometry, ZoomStepsAndCaptureSizeKeepTheHeightAndTakeTheWidthFromTheWindowsShape) {
  const struct {
    double percent;
    capture::Size fourThree, wide;
  } steps[] = {{10, {76, 57}, {101, 57}},     {25, {192, 144}, {256, 144}},    {50, {384, 288}, {512, 288}},
               {75, {576, 432}, {768, 432}},  {100, {768, 576}, {1024, 576}}, {150, {1152, 864}, {1536, 864}},
               {200, {1536, 1152}, {2048, 1152}}};
  for (const auto& step : steps) {
    capture::Size zoomed = capture::zoomed(step.percent);
    for (Aspect aspect : {Aspect::fourThree, Aspect::wide, Aspect::wideZoom}) {
      capture::Size expected = aspect == Aspect::fourThree ? step.fourThree : step.wide;
      capture::Size shaped = capture::shapedForWindow(aspect, zoomed);
      EXPECT_EQ(shaped.width, expected.width) << step.percent << " " << capture::aspectName(aspect);
      EXPECT_EQ(shaped.height, expected.height) << step.percent << " " << capture::aspectName(aspect);
    }
  }
  capture::Size format = capture::shapedForWindow(Aspect::wide, {320, 240});
  EXPECT_EQ(format.width, 426);
  EXPECT_EQ(format.height, 240);
}

TEST(AspectGeometry, ThePictureFillsTheClientOrShowsItsMiddleAtTheClientsWidth) {
  const struct {
    Aspect aspect;
    int clientRight, clientBottom;
    bool fullScreen;
    capture::Placement expected;
  } cases[] = {
      {Aspect::fourThree, 320, 240, false, {0, 0, 319, 239}},
      {Aspect::wide, 1024, 576, false, {0, 0, 1023, 575}},
      {Aspect::wide, 640, 480, false, {0, 0, 639, 479}},  // a window being reshaped: stretched meanwhile
      {Aspect::wideZoom, 1024, 576, false, {0, -96, 1024, 768}},
      {Aspect::wideZoom, 426, 240, false, {0, -39, 426, 319}},  // (240 - 319) / 2, cut toward zero
      {Aspect::wideZoom, 640, 480, false, {0, 0, 640, 480}},    // a 4:3 client loses nothing
      {Aspect::wideZoom, 0, 0, false, {0, 0, 0, 0}},
      // Full screen: 4:3 stretched over any screen; 16:9 fills a 16:9 screen and keeps its shape on others.
      {Aspect::fourThree, 1024, 576, true, {0, 0, 1023, 575}},
      {Aspect::wide, 1024, 576, true, {0, 0, 1023, 575}},
      {Aspect::wide, 1024, 768, true, {0, 96, 1024, 576}},
      {Aspect::wide, 1280, 1024, true, {0, 152, 1280, 720}},
      {Aspect::wide, 2560, 1080, true, {320, 0, 1920, 1080}},
      {Aspect::wideZoom, 1024, 768, true, {0, 0, 1024, 768}},
      {Aspect::wideZoom, 1920, 1080, true, {0, -180, 1920, 1440}},
  };
  for (const auto& c : cases) {
    capture::Placement p = capture::pictureInClient(c.aspect, c.clientRight, c.clientBottom, c.fullScreen);
    EXPECT_EQ(p.x, c.expected.x) << c.clientRight << "x" << c.clientBottom;
    EXPECT_EQ(p.y, c.expected.y) << c.clientRight << "x" << c.clientBottom;
    EXPECT_EQ(p.width, c.expected.width) << c.clientRight << "x" << c.clientBottom;
    EXPECT_EQ(p.height, c.expected.height) << c.clientRight << "x" << c.clientBottom;
  }
}

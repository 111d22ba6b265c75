#include "res/resource.h"
#include "video/FourThreeSizing.h"
#include "video/KeepOnScreen.h"
#include "video/ZoomMenuItems.h"

#include <gtest/gtest.h>

#include <ostream>

namespace video {
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace video

using video::Rect;

struct SizingCase {
  const char* what;
  int edge;
  Rect proposed;
  Rect expected;
};

TEST(FourThreeSizing, KeepsTheOuterRectangleAtFourToThree) {
  namespace edge = video::sizingEdge;
  const SizingCase cases[] = {
      {"right edge to 480 wide", edge::right, {0, 0, 480, 300}, {0, 0, 480, 360}},
      {"left edge, offset window", edge::left, {100, 50, 580, 350}, {100, 50, 580, 410}},
      {"right edge, height cut toward zero", edge::right, {0, 0, 401, 300}, {0, 0, 401, 300}},
      {"bottom edge to 330 high", edge::bottom, {0, 0, 400, 330}, {0, 0, 440, 330}},
      {"top edge, offset window", edge::top, {10, 20, 410, 350}, {10, 20, 450, 350}},
      {"bottom-right, wide", edge::bottomRight, {0, 0, 500, 300}, {0, 0, 500, 375}},
      {"bottom-right, tall", edge::bottomRight, {0, 0, 400, 400}, {0, 0, 533, 400}},
      {"top-left, wide", edge::topLeft, {0, 0, 500, 300}, {0, -75, 500, 300}},
      {"top-left, tall: cut toward zero", edge::topLeft, {0, 0, 400, 400}, {-133, 0, 400, 400}},
      {"top-right, wide", edge::topRight, {20, 40, 520, 340}, {20, -35, 520, 340}},
      {"top-right, tall", edge::topRight, {20, 40, 420, 440}, {20, 40, 553, 440}},
      {"bottom-left, wide", edge::bottomLeft, {0, 10, 500, 310}, {0, 10, 500, 385}},
      {"bottom-left, tall", edge::bottomLeft, {-10, 0, 390, 400}, {-143, 0, 390, 400}},
      {"corner at exactly 4:3", edge::topLeft, {10, 20, 410, 320}, {10, 20, 410, 320}},
      {"corner at exactly 4:3", edge::bottomRight, {0, 0, 768, 576}, {0, 0, 768, 576}},
      {"edge value 0", 0, {0, 0, 500, 300}, {0, 0, 500, 300}},
      {"edge value 9 (moving)", 9, {0, 0, 500, 300}, {0, 0, 500, 300}},
  };
  for (const SizingCase& c : cases) {
    EXPECT_EQ(video::keepAspectWhileSizing(c.edge, c.proposed), c.expected) << c.what;
  }
}

TEST(FourThreeSizing, DegenerateAndHugeProposalsStayWithinTheRange) {
  namespace edge = video::sizingEdge;
  // No height at all: the corner rule sees an endless width ratio and sets the height from the width.
  EXPECT_EQ(video::keepAspectWhileSizing(edge::bottomRight, {0, 0, 400, 0}), (Rect{0, 0, 400, 300}));
  EXPECT_EQ(video::keepAspectWhileSizing(edge::bottomRight, {0, 0, 0, 0}), (Rect{0, 0, 0, 0}));
  // A rectangle no real drag makes (another program's message): held at the edge of the range.
  Rect huge = video::keepAspectWhileSizing(edge::bottom, {0, -2000000000, 10, 2000000000});
  EXPECT_EQ(huge.right, INT32_MAX);
}

struct MovingCase {
  const char* what;
  Rect proposed;
  Rect expected;
};

TEST(KeepOnScreen, PinsTheWindowInsideTheScreenKeepingItsSize) {
  const MovingCase cases[] = {
      {"inside", {100, 100, 420, 340}, {100, 100, 420, 340}},
      {"past the left edge", {-50, 100, 270, 340}, {0, 100, 320, 340}},
      {"past the top edge", {10, -20, 330, 220}, {10, 0, 330, 240}},
      {"past the right edge", {900, 100, 1220, 340}, {704, 100, 1024, 340}},
      {"past the bottom edge", {10, 700, 330, 940}, {10, 528, 330, 768}},
      {"past the top-left corner", {-5, -7, 315, 233}, {0, 0, 320, 240}},
      {"touching the right and bottom edges", {704, 528, 1024, 768}, {704, 528, 1024, 768}},
      {"wider than the screen, past the left", {-10, 0, 1100, 100}, {-86, 0, 1024, 100}},
      {"taller than the screen, past the top", {0, -10, 100, 800}, {0, -42, 100, 768}},
  };
  for (const MovingCase& c : cases) {
    EXPECT_EQ(video::keepOnScreen(c.proposed, 1024, 768), c.expected) << c.what;
  }
}

TEST(ZoomMenuItems, GreyedByScreenWidthAndOverlay) {
  const struct {
    int screenWidth;
    bool overlay;
    std::set<int> greyed;
  } cases[] = {
      {1024, true, {IDM_ZOOM_200, IDM_ZOOM_150}},
      {1024, false, {IDM_ZOOM_200, IDM_ZOOM_150, IDM_FULL_SCREEN}},
      {1536, true, {}},
      {1535, true, {IDM_ZOOM_200}},
      {1152, true, {IDM_ZOOM_200}},
      {768, true, {IDM_ZOOM_200, IDM_ZOOM_150}},
      {768, false, {IDM_ZOOM_200, IDM_ZOOM_150}},
      {767, true, {IDM_ZOOM_200, IDM_ZOOM_150, IDM_ZOOM_100}},
      {383, true, {IDM_ZOOM_200, IDM_ZOOM_150, IDM_ZOOM_100, IDM_ZOOM_75, IDM_ZOOM_50}},
      {1920, false, {IDM_ZOOM_200, IDM_ZOOM_150, IDM_FULL_SCREEN}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(video::greyedZoomItems(c.screenWidth, c.overlay), c.greyed)
        << c.screenWidth << (c.overlay ? " with overlay" : " without overlay");
  }
}

// At 16:9 the steps are a third wider: 100 % is 1024 pixels, 75 % 768.
TEST(ZoomMenuItems, SixteenNineGreysTheStepsWiderThanTheScreen) {
  const struct {
    int screenWidth;
    bool overlay;
    std::set<int> greyed;
  } cases[] = {
      {1024, true, {IDM_ZOOM_200, IDM_ZOOM_150}},
      {1023, true, {IDM_ZOOM_200, IDM_ZOOM_150, IDM_ZOOM_100}},
      {800, false, {IDM_ZOOM_200, IDM_ZOOM_150, IDM_ZOOM_100, IDM_FULL_SCREEN}},
      {2048, true, {}},
      {511, true, {IDM_ZOOM_200, IDM_ZOOM_150, IDM_ZOOM_100, IDM_ZOOM_75, IDM_ZOOM_50}},
  };
  for (const auto& c : cases) {
    std::set<int> greyed = video::greyedZoomItems(c.screenWidth, c.overlay, true);
    EXPECT_EQ(greyed, c.greyed) << c.screenWidth;
    for (int item : greyed) EXPECT_EQ(video::zoomMenuItems().count(item), 1u) << item;
  }
}

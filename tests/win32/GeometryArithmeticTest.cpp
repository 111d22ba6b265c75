// The geometry rules as the 32-bit program computes them. The native unit tests hold the rules; these
// cases are the ones whose double result is a whole number while the exact product of the stored
// constants lies a hair below it (4/3 x 330 is 440 in double precision, 439.99... when the product is kept
// at the x87 unit's 80 bits), so they also hold the build's arithmetic to double precision.
#include <gtest/gtest.h>

#include "capture/CaptureGeometry.h"
#include "video/FourThreeSizing.h"
#include "osd/OsdRules.h"

namespace {

TEST(GeometryArithmetic, ZoomStepsAreWholePixelsOfTheFullPicture) {
  struct Case {
    double percent;
    int width, height;
  };
  const Case cases[] = {{10, 76, 57}, {25, 192, 144}, {50, 384, 288}, {75, 576, 432}, {100, 768, 576},
                        {150, 1152, 864}, {200, 1536, 1152}};
  for (const Case& c : cases) {
    capture::Size size = capture::zoomed(c.percent);
    EXPECT_EQ(size.width, c.width) << c.percent << " %";
    EXPECT_EQ(size.height, c.height) << c.percent << " %";
  }
}

TEST(GeometryArithmetic, SizingFromTheHeightKeepsTheWholeWidth) {
  // Dragging the bottom edge to 330 makes the window 440 wide, wherever its left edge is.
  for (int left : {0, 100}) {
    video::Rect kept = video::keepAspectWhileSizing(video::sizingEdge::bottom, {left, 50, left + 400, 380});
    EXPECT_EQ(kept.right - kept.left, 440) << "left edge at " << left;
  }
}

TEST(GeometryArithmetic, OnScreenFontOfAWindowOfWholeHundreds) {
  // 0.03 x 300 + 8 and 0.01 x 400 + 4.
  osd::FontSize size = osd::fontSizeFor(400, 300);
  EXPECT_EQ(size.height, 17);
  EXPECT_EQ(size.width, 8);
}

}  // namespace

// Keeps the main window's outer rectangle at 4:3 (or 16:9 for the wide aspects) while the user drags one of its edges or corners.
#pragma once

#include "video/Rect.h"

namespace video {

// The edge being dragged, as WM_SIZING's wParam names it.
namespace sizingEdge {
constexpr int left = 1;
constexpr int right = 2;
constexpr int top = 3;
constexpr int topLeft = 4;
constexpr int topRight = 5;
constexpr int bottom = 6;
constexpr int bottomLeft = 7;
constexpr int bottomRight = 8;
}  // namespace sizingEdge

// The window's shape as the sizing rule uses it, in the same double precision for both ways.
struct SizingRatio {
  double widthPerHeight;
  double heightPerWidth;
};
constexpr SizingRatio fourThree{1.3333333333333333, 0.75};
constexpr SizingRatio sixteenNine{1.7777777777777777, 0.5625};

// The rectangle to hand back for the proposed one. The side the user drags is never reduced: a side edge
// sets the height from the width, a top or bottom edge the width from the height, and a corner moves
// whichever free side makes the shape 4:3 (or the ratio given). Any other edge value leaves the proposal as
// it is.
Rect keepAspectWhileSizing(int edge, const Rect& proposed, const SizingRatio& ratio = fourThree);

}  // namespace video

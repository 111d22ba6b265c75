// Keeps the main window's outer rectangle at 4:3 while the user drags one of its edges or corners.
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

// The rectangle to hand back for the proposed one. The side the user drags is never reduced: a side edge
// sets the height from the width, a top or bottom edge the width from the height, and a corner moves
// whichever free side makes the shape 4:3. Any other edge value leaves the proposal as it is.
Rect keepAspectWhileSizing(int edge, const Rect& proposed);

}  // namespace video

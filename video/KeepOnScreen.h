// Keeps the main window on the screen while it is moved.
#pragma once

#include <cstdint>

#include "video/Rect.h"

namespace video {

// The rectangle to hand back for the proposed one (WM_MOVING): pushed right and down off the left and top
// edges, then back left and up off the right and bottom edges, its size kept. A window larger than the
// screen thus ends with its right or bottom edge on the screen's edge.
Rect keepOnScreen(const Rect& proposed, int32_t screenWidth, int32_t screenHeight);

}  // namespace video

// Which zoom items of the main popup menu are greyed: those whose picture would be wider than the screen,
// and, without an overlay, the steps above 100 % and full screen on a screen wider than the picture.
#pragma once

#include <cstdint>
#include <set>

namespace video {

std::set<int> greyedZoomItems(int32_t screenWidth, bool hasOverlay);

}  // namespace video

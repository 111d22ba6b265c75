// Which zoom items of the main popup menu are greyed: those whose picture would be wider than the screen,
// and, without an overlay, the steps above 100 % and full screen on a screen wider than the picture.
#pragma once

#include <cstdint>
#include <set>

namespace video {

// wideWindow: the 16:9 aspects, whose zoom steps are a third wider than the 4:3 picture.
std::set<int> greyedZoomItems(int32_t screenWidth, bool hasOverlay, bool wideWindow = false);
// Every item greyedZoomItems may name.
const std::set<int>& zoomMenuItems();

}  // namespace video

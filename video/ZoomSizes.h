// The picture sizes of the zoom commands and of the picture fitted to the main window.
#pragma once

#include <cstdint>

namespace video {

struct PictureSize {
  int32_t width = 0, height = 0;
};

// The zoom step of percent: 768 x 576 at 100 %, each side cut toward zero.
PictureSize zoomSize(double percent);

// The capture window fills the main window's client area less one pixel each way.
PictureSize fittedPicture(int32_t clientRight, int32_t clientBottom);

}  // namespace video

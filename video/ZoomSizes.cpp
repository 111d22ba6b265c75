#include "video/ZoomSizes.h"

namespace video {

namespace {
constexpr double widthPerPercent = 7.68;   // 768 pixels at 100 %
constexpr double heightPerPercent = 5.76;  // 576 lines at 100 %
}  // namespace

PictureSize zoomSize(double percent) {
  return {static_cast<int32_t>(percent * widthPerPercent), static_cast<int32_t>(percent * heightPerPercent)};
}

PictureSize fittedPicture(int32_t clientRight, int32_t clientBottom) {
  return {clientRight - 1, clientBottom - 1};
}

}  // namespace video

#include "video/KeepOnScreen.h"

namespace video {

Rect keepOnScreen(const Rect& proposed, int32_t screenWidth, int32_t screenHeight) {
  // Sizes in 64 bits: a rectangle sent by another program may span more than 32 bits can hold.
  const int64_t width = static_cast<int64_t>(proposed.right) - proposed.left;
  const int64_t height = static_cast<int64_t>(proposed.bottom) - proposed.top;
  int64_t left = proposed.left, top = proposed.top, right = proposed.right, bottom = proposed.bottom;
  if (left < 0) {
    left = 0;
    right = width;
  }
  if (top < 0) {
    top = 0;
    bottom = height;
  }
  if (right > screenWidth) {
    right = screenWidth;
    left = screenWidth - width;
  }
  if (bottom > screenHeight) {
    bottom = screenHeight;
    top = screenHeight - height;
  }
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
          static_cast<int32_t>(bottom)};
}

}  // namespace video

// A window rectangle as the window messages carry it (left, top, right, bottom in screen pixels), so the
// geometry rules need no windows.h; the shell copies RECT into it field by field.
#pragma once

#include <cstdint>

namespace video {

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

inline bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace video

// A picture in memory as the frame path sees it: rows of bytes, top row first. A bottom-up DIB is seen
// through a view that starts at its last row with a negative stride, so every rule below counts picture
// lines from the top and never cares how the driver laid the rows out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frames {

struct ImageView {
  const uint8_t* top = nullptr;  // the picture's top row
  ptrdiff_t stride = 0;          // bytes from one row to the next one down; negative for a bottom-up DIB
  size_t rowBytes = 0;           // bytes of picture in a row (the stride may hold padding beyond them)
  int32_t rows = 0;

  const uint8_t* row(int32_t y) const { return top + static_cast<ptrdiff_t>(y) * stride; }
};

struct MutableImage {
  uint8_t* top = nullptr;
  ptrdiff_t stride = 0;
  size_t rowBytes = 0;
  int32_t rows = 0;

  uint8_t* row(int32_t y) const { return top + static_cast<ptrdiff_t>(y) * stride; }
  ImageView view() const { return {top, stride, rowBytes, rows}; }
};

}  // namespace frames

// A picture in the layout of an uncompressed 24-bit DIB: rows bottom-up, pixels blue, green, red, rows
// padded to 4 bytes. The drawing code counts rows from the top.
#pragma once

#include <cstdint>

namespace vcap {

struct Rgb {
  uint8_t red, green, blue;
};

inline bool operator==(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

struct FrameBuffer {
  uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;

  int stride() const { return (width * 3 + 3) & ~3; }
  int bytes() const { return stride() * height; }
  uint8_t* row(int top) const { return bits + static_cast<long>(height - 1 - top) * stride(); }
};

}  // namespace vcap

// A 32-bit top-down DIB section of the window's size with a memory drawing context: the overlay reads the
// window's pixels into one and composes the picture in another.
#pragma once

#include <cstdint>

#include <windows.h>

namespace vcap {

class DibSurface {
 public:
  DibSurface() = default;
  ~DibSurface() { release(); }
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  // Keeps the surface when it already has this size; false when it cannot be made.
  bool resize(int width, int height);
  HDC dc() const { return dc_; }
  uint32_t* pixels() const { return pixels_; }  // 0x00RRGGBB, rows top-down
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace vcap

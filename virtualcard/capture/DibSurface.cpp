/*
 * Makes and frees a 32-bit DIB section selected into a memory context. resize drops the old
 * surface before it makes one of another size, and release brings even a half-made surface back to
 * the empty state.
 */
#include "virtualcard/capture/DibSurface.h"

namespace vcap {

bool DibSurface::resize(int width, int height) {
  if (pixels_ && width == width_ && height == height_) return true;
  release();
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first, so pixel (x, y) is pixels_[y * width + x].
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc_ || !bitmap_) {
    release();
    return false;
  }
  oldBitmap_ = SelectObject(dc_, bitmap_);
  pixels_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

void DibSurface::release() {
  if (dc_) {
    // A bitmap cannot be deleted while a context holds it, so the old one goes back first.
    if (oldBitmap_) SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  oldBitmap_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = 0;
}

}  // namespace vcap

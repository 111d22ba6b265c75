// One frame of the capture format as a 24-bit DIB section with a memory drawing context, so the patterns
// are written into its bits and the captions drawn on it with GDI. Used by one thread at a time.
#pragma once

#include <windows.h>

#include "virtualcard/capture/FrameBuffer.h"
#include "virtualcard/capture/FrameSizes.h"

namespace vcap {

class FrameCanvas {
 public:
  explicit FrameCanvas(FrameSize size);
  ~FrameCanvas();
  FrameCanvas(const FrameCanvas&) = delete;
  FrameCanvas& operator=(const FrameCanvas&) = delete;

  bool valid() const { return bits_ != nullptr; }
  FrameSize size() const { return size_; }
  FrameBuffer buffer() const { return {static_cast<uint8_t*>(bits_), size_.width, size_.height}; }
  const BITMAPINFO& info() const { return info_; }
  const void* bits() const { return bits_; }
  // White text centred in the box (top-down coordinates), the caption of the test card and the AV bars.
  void drawCaption(const char* text, int left, int top, int width, int height);
  // Makes GDI's pending drawing land in the bits before they are read or written directly.
  void flush() const { GdiFlush(); }

 private:
  FrameSize size_;
  BITMAPINFO info_{};
  void* bits_ = nullptr;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
};

}  // namespace vcap

// The frame's format as the capture driver states it (WM_CAP_GET_VIDEOFORMAT's BITMAPINFOHEADER) and what
// the frame path makes of it: one of the pixel formats it can draw with the frame's row layout, or the
// short reason it cannot, for the Info field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/BoundedText.h"
#include "frames/Image.h"

namespace frames {

constexpr uint32_t fourcc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// biCompression values.
namespace compression {
constexpr uint32_t rgb = 0;        // BI_RGB
constexpr uint32_t bitfields = 3;  // BI_BITFIELDS
// Y0 U Y1 V: YUY2 and the names other drivers give the same bytes.
constexpr uint32_t yuy2 = fourcc('Y', 'U', 'Y', '2');
constexpr uint32_t yuyv = fourcc('Y', 'U', 'Y', 'V');
constexpr uint32_t yunv = fourcc('Y', 'U', 'N', 'V');
// U Y0 V Y1: UYVY and its other names.
constexpr uint32_t uyvy = fourcc('U', 'Y', 'V', 'Y');
constexpr uint32_t uynv = fourcc('U', 'Y', 'N', 'V');
constexpr uint32_t y422 = fourcc('Y', '4', '2', '2');
}  // namespace compression

// Beyond this a size is no capture format but a broken record; it also keeps every byte count in range.
constexpr int32_t largestFrameSide = 4096;

enum class PixelFormat { rgb24, rgb32, yuy2, uyvy };

struct DriverVideoFormat {
  int32_t width = 0;         // biWidth
  int32_t height = 0;        // biHeight: an RGB DIB is bottom-up when positive, top-down when negative
  uint16_t bitCount = 0;     // biBitCount
  uint32_t compression = 0;  // biCompression: BI_RGB or a FOURCC
  uint32_t sizeImage = 0;    // biSizeImage; BI_RGB may leave it 0
};

struct FrameLayout {
  PixelFormat pixel = PixelFormat::rgb24;
  int32_t width = 0;
  int32_t height = 0;     // picture lines, always positive
  bool bottomUp = false;  // the frame's first row in memory is the picture's bottom line
  size_t stride = 0;      // bytes from one row in memory to the next (DIB rows are padded to 4 bytes)
  size_t frameBytes = 0;  // stride x height: what every frame must hold

  size_t rowBytes() const;
};

struct FrameFormat {
  bool drawable = false;
  FrameLayout layout;  // meaningful when drawable
  Text reason;         // when not drawable: why, in a few words
};

size_t bytesPerPixel(PixelFormat pixel);
const char* pixelFormatName(PixelFormat pixel);

FrameFormat readFrameFormat(const DriverVideoFormat& format);
// The frame's bytes seen from the picture's top line down; frame holds layout.frameBytes bytes.
ImageView pictureOf(const FrameLayout& layout, const uint8_t* frame);

}  // namespace frames

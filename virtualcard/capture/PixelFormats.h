// The pixel formats the virtual card's driver delivers frames in: 24-bit and 32-bit DIBs (bottom-up, as
// the card's RGB modes are stored), the packed 4:2:2 YUV layouts YUY2 and UYVY (top-down), and one of its
// own that no program knows how to draw (a FOURCC nobody decodes, with YUY2's bytes), so that a program's
// fallback for a format it cannot handle can be tried.
#pragma once

#include <cstdint>
#include <string>

#include "virtualcard/capture/FrameConversions.h"
#include "virtualcard/capture/FrameSizes.h"

namespace vcap {

enum class PixelFormat { rgb24, rgb32, yuy2, uyvy, undrawable };

struct PixelLayout {
  PixelFormat format;
  const char* word;       // the configuration's name for it
  uint32_t compression;   // biCompression: BI_RGB (0) or the FOURCC
  uint16_t bitsPerPixel;  // biBitCount
  FrameConversion convert;
};

constexpr uint32_t fourcc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

constexpr uint32_t undrawableFourcc = fourcc('V', 'C', 'X', 'X');

const PixelLayout& pixelLayout(PixelFormat format);
// The configuration's word ("rgb24", "rgb32", "yuy2", "uyvy", "undrawable"); false for another.
bool parsePixelFormat(const std::string& word, PixelFormat& format);
// The format a biCompression and biBitCount name, if the card delivers it.
bool pixelFormatOf(uint32_t compression, uint16_t bitsPerPixel, PixelFormat& format);
// The bytes of one frame: DIB rows padded to 4 bytes, YUV rows as they are.
uint32_t frameBytes(PixelFormat format, FrameSize size);

}  // namespace vcap

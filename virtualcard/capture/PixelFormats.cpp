#include "virtualcard/capture/PixelFormats.h"

namespace vcap {

namespace {

constexpr uint32_t rgbUncompressed = 0;  // BI_RGB

constexpr PixelLayout layouts[] = {
    {PixelFormat::rgb24, "rgb24", rgbUncompressed, 24, toRgb24},
    {PixelFormat::rgb32, "rgb32", rgbUncompressed, 32, toRgb32},
    {PixelFormat::yuy2, "yuy2", fourcc('Y', 'U', 'Y', '2'), 16, toYuy2},
    {PixelFormat::uyvy, "uyvy", fourcc('U', 'Y', 'V', 'Y'), 16, toUyvy},
    {PixelFormat::undrawable, "undrawable", undrawableFourcc, 16, toYuy2},
};

}  // namespace

const PixelLayout& pixelLayout(PixelFormat format) {
  for (const PixelLayout& layout : layouts)
    if (layout.format == format) return layout;
  return layouts[0];
}

bool parsePixelFormat(const std::string& word, PixelFormat& format) {
  for (const PixelLayout& layout : layouts) {
    if (word == layout.word) {
      format = layout.format;
      return true;
    }
  }
  return false;
}

bool pixelFormatOf(uint32_t compression, uint16_t bitsPerPixel, PixelFormat& format) {
  for (const PixelLayout& layout : layouts) {
    if (layout.compression == compression && layout.bitsPerPixel == bitsPerPixel) {
      format = layout.format;
      return true;
    }
  }
  return false;
}

uint32_t frameBytes(PixelFormat format, FrameSize size) {
  const PixelLayout& layout = pixelLayout(format);
  uint64_t rowBits = static_cast<uint64_t>(size.width) * layout.bitsPerPixel;
  uint64_t row = layout.compression == rgbUncompressed ? (rowBits + 31) / 32 * 4 : rowBits / 8;
  return static_cast<uint32_t>(row * size.height);
}

}  // namespace vcap

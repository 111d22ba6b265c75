/*
 * Decides whether a driver's format can be drawn and works out its memory layout, or gives a
 * reason why not. readFrameFormat checks the size first, lets formatOfCompression pick the pixel
 * format, row order and stride, then fills in the dimensions and compares the byte count with the
 * driver's. pictureOf later uses that layout to present a frame's rows from the top line down.
 */
#include "frames/FrameFormat.h"

#include <cinttypes>

namespace frames {

namespace {

constexpr uint16_t yuvBitCount = 16;  // 4:2:2, two bytes a pixel
constexpr size_t dibRowAlignment = 4;

struct Known {
  uint32_t compression;
  PixelFormat pixel;
};

constexpr Known knownYuv[] = {
    {compression::yuy2, PixelFormat::yuy2}, {compression::yuyv, PixelFormat::yuy2},
    {compression::yunv, PixelFormat::yuy2}, {compression::uyvy, PixelFormat::uyvy},
    {compression::uynv, PixelFormat::uyvy}, {compression::y422, PixelFormat::uyvy},
};

// True when all four bytes are printable ASCII, so that the code can be shown as text.
bool printable(uint32_t code) {
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t c = (code >> shift) & 0xFF;
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

FrameFormat refused(Text reason) {
  FrameFormat format;
  format.reason = reason;
  return format;
}

// Bit-fields must be tested first: its code, 3, is not printable and would otherwise be reported
// as 0x00000003. The characters are taken from the low byte up, the order in which fourcc packs
// them.
FrameFormat refusedCompression(uint32_t code) {
  if (code == compression::bitfields) return refused(formatText("Cannot draw bit-field RGB frames"));
  if (!printable(code)) return refused(formatText("Cannot draw frames of format 0x%08" PRIX32, code));
  return refused(formatText("Cannot draw %c%c%c%c frames", static_cast<char>(code & 0xFF),
                            static_cast<char>(code >> 8 & 0xFF), static_cast<char>(code >> 16 & 0xFF),
                            static_cast<char>(code >> 24)));
}

// BI_RGB 24 or 32 bits; its height's sign gives the row order.
FrameFormat rgbFormat(const DriverVideoFormat& driver) {
  FrameFormat format;
  if (driver.bitCount == 24) {
    format.layout.pixel = PixelFormat::rgb24;
  } else if (driver.bitCount == 32) {
    format.layout.pixel = PixelFormat::rgb32;
  } else {
    return refused(formatText("Cannot draw %u-bit RGB frames", static_cast<unsigned>(driver.bitCount)));
  }
  format.layout.bottomUp = driver.height > 0;
  const size_t bits = static_cast<size_t>(driver.width) * driver.bitCount;
  // Rounds the row up to whole 4-byte units: 322 pixels of 24 bits are 7728 bits, (7728 + 31) / 32
  // gives 242 units, so the stride is 968 bytes for 966 bytes of pixels.
  format.layout.stride = (bits + 8 * dibRowAlignment - 1) / (8 * dibRowAlignment) * dibRowAlignment;
  format.drawable = true;
  return format;
}

// The packed 4:2:2 formats are top-down whatever the height's sign says.
FrameFormat yuvFormat(const DriverVideoFormat& driver, PixelFormat pixel) {
  const char* name = pixelFormatName(pixel);
  if (driver.bitCount != yuvBitCount) {
    return refused(formatText("Cannot draw %s frames of %u bits", name, static_cast<unsigned>(driver.bitCount)));
  }
  // Two neighbouring pixels share one U and one V, so an odd width would end in half a group.
  if (driver.width % 2 != 0) {
    return refused(formatText("Cannot draw %s frames %" PRId32 " pixels wide", name, driver.width));
  }
  FrameFormat format;
  format.layout.pixel = pixel;
  format.layout.stride = static_cast<size_t>(driver.width) * 2;
  format.drawable = true;
  return format;
}

FrameFormat formatOfCompression(const DriverVideoFormat& driver) {
  if (driver.compression == compression::rgb) return rgbFormat(driver);
  for (const Known& known : knownYuv) {
    if (known.compression == driver.compression) return yuvFormat(driver, known.pixel);
  }
  return refusedCompression(driver.compression);
}

}  // namespace

size_t bytesPerPixel(PixelFormat pixel) {
  switch (pixel) {
    case PixelFormat::rgb24: return 3;
    case PixelFormat::rgb32: return 4;
    case PixelFormat::yuy2:
    case PixelFormat::uyvy: return 2;
  }
  return 0;
}

const char* pixelFormatName(PixelFormat pixel) {
  switch (pixel) {
    case PixelFormat::rgb24: return "RGB24";
    case PixelFormat::rgb32: return "RGB32";
    case PixelFormat::yuy2: return "YUY2";
    case PixelFormat::uyvy: return "UYVY";
  }
  return "";
}

size_t FrameLayout::rowBytes() const { return static_cast<size_t>(width) * bytesPerPixel(pixel); }

FrameFormat readFrameFormat(const DriverVideoFormat& driver) {
  // Widened before negating, because the lowest int32_t has no positive counterpart in 32 bits.
  const int64_t lines = driver.height < 0 ? -static_cast<int64_t>(driver.height) : driver.height;
  // Must come before formatOfCompression, which casts the width to size_t and multiplies it
  // without a check of its own.
  if (driver.width <= 0 || lines == 0 || driver.width > largestFrameSide || lines > largestFrameSide) {
    return refused(formatText("Cannot draw frames of %" PRId32 " x %" PRId64 " pixels", driver.width, lines));
  }
  FrameFormat format = formatOfCompression(driver);
  if (!format.drawable) return format;
  format.layout.width = driver.width;
  format.layout.height = static_cast<int32_t>(lines);
  format.layout.frameBytes = format.layout.stride * static_cast<size_t>(lines);
  // Zero means the driver stated no size. A larger size passes; a smaller one is refused: 640 x
  // 480 in YUY2 needs 1280 x 480 = 614400 bytes.
  if (driver.sizeImage != 0 && driver.sizeImage < format.layout.frameBytes) {
    return refused(formatText("Cannot draw %s frames of %" PRIu32 " bytes at %" PRId32 " x %" PRId64,
                              pixelFormatName(format.layout.pixel), driver.sizeImage, driver.width, lines));
  }
  return format;
}

ImageView pictureOf(const FrameLayout& layout, const uint8_t* frame) {
  ImageView view;
  view.rowBytes = layout.rowBytes();
  view.rows = layout.height;
  // Made signed so that it can be negated for bottom-up frames. With 480 rows of 968 bytes, top is
  // then 479 x 968 bytes into the frame and each step down the picture goes back 968 bytes.
  const ptrdiff_t stride = static_cast<ptrdiff_t>(layout.stride);
  if (layout.bottomUp) {
    view.top = frame + stride * (layout.height - 1);
    view.stride = -stride;
  } else {
    view.top = frame;
    view.stride = stride;
  }
  return view;
}

}  // namespace frames

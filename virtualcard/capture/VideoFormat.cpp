/*
 * Converts between the card's size-and-pixel-format pair and a BITMAPINFOHEADER in both
 * directions, writing the caller's format only once every check has passed.
 */
#include "virtualcard/capture/VideoFormat.h"

#include <cstdint>

namespace vcap {

BITMAPINFOHEADER headerOf(const VideoFormat& format) {
  const PixelLayout& layout = pixelLayout(format.pixels);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = format.size.width;
  header.biHeight = format.size.height;
  header.biPlanes = 1;
  header.biBitCount = layout.bitsPerPixel;
  header.biCompression = layout.compression;
  header.biSizeImage = frameBytes(format.pixels, format.size);
  return header;
}

bool videoFormatFrom(const BITMAPINFOHEADER& header, VideoFormat& format) {
  if (header.biSize < sizeof header || header.biPlanes != 1) return false;
  PixelFormat pixels;
  if (!pixelFormatOf(header.biCompression, header.biBitCount, pixels)) return false;
  if (header.biHeight < 0 && pixelLayout(pixels).compression == BI_RGB) return false;
  // Widened before negating, as the most negative LONG has no positive 32-bit counterpart.
  int64_t height = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
  // A height above the last table entry's is refused here, so that entry has to be the tallest;
  // the cast to int below then loses nothing.
  if (height > frameSizes[frameSizeCount - 1].height) return false;
  FrameSize size{header.biWidth, static_cast<int>(height)};
  if (frameSizeIndex(size) < 0) return false;
  format = {size, pixels};
  return true;
}

}  // namespace vcap

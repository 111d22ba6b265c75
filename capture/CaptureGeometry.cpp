#include "capture/CaptureGeometry.h"

namespace capture {

namespace {

constexpr double pixelsPerPercentWide = 7.68;
constexpr double pixelsPerPercentHigh = 5.76;

constexpr int wideWidthUnits = 16, wideHeightUnits = 9;
constexpr int pictureHeightUnits = 3, pictureWidthUnits = 4;

int cutProduct(double percent, double factor) { return static_cast<int>(percent * factor); }

}  // namespace

Size fittedToClient(int clientRight, int clientBottom) { return {clientRight - 1, clientBottom - 1}; }

Size zoomed(double percent) {
  return {cutProduct(percent, pixelsPerPercentWide), cutProduct(percent, pixelsPerPercentHigh)};
}

// The largest 16:9 area centred in the client, in whole numbers.
Placement wideArea(int clientRight, int clientBottom) {
  const long long width = static_cast<long long>(clientBottom) * wideWidthUnits / wideHeightUnits;
  if (width <= clientRight) return {(clientRight - static_cast<int>(width)) / 2, 0, static_cast<int>(width), clientBottom};
  const int height = static_cast<int>(static_cast<long long>(clientRight) * wideHeightUnits / wideWidthUnits);
  return {0, (clientBottom - height) / 2, clientRight, height};
}

Placement pictureInClient(Aspect aspect, int clientRight, int clientBottom, bool fullScreen) {
  if (aspect == Aspect::wide && fullScreen) {
    Placement area = wideArea(clientRight, clientBottom);
    if (area.width != clientRight || area.height != clientBottom) return area;
  }
  if (aspect != Aspect::wideZoom) {
    Size fitted = fittedToClient(clientRight, clientBottom);
    return {0, 0, fitted.width, fitted.height};
  }
  const int height = clientRight * pictureHeightUnits / pictureWidthUnits;
  return {0, (clientBottom - height) / 2, clientRight, height};
}

// In whole numbers: 576 high gives exactly 1024 wide, which the double 16/9 misses by a rounding.
Size shapedForWindow(Aspect aspect, Size picture) {
  if (!windowIsWide(aspect)) return picture;
  const long long width = static_cast<long long>(picture.height) * wideWidthUnits / wideHeightUnits;
  return {static_cast<int>(width), picture.height};
}

}  // namespace capture

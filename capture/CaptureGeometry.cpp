#include "capture/CaptureGeometry.h"

namespace capture {

namespace {

constexpr double pixelsPerPercentWide = 7.68;
constexpr double pixelsPerPercentHigh = 5.76;

int cutProduct(double percent, double factor) { return static_cast<int>(percent * factor); }

}  // namespace

Size fittedToClient(int clientRight, int clientBottom) { return {clientRight - 1, clientBottom - 1}; }

Size zoomed(double percent) {
  return {cutProduct(percent, pixelsPerPercentWide), cutProduct(percent, pixelsPerPercentHigh)};
}

}  // namespace capture

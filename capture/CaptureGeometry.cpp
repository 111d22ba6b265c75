#include "capture/CaptureGeometry.h"

namespace capture {

namespace {

constexpr double pixelsPerPercentWide = 7.68;
constexpr double pixelsPerPercentHigh = 5.76;

// The product is rounded to double before it is cut: kept in the x87 unit's wider registers of the 32-bit
// build, 75 x 7.68 comes out just below 576 and the 75 % step would lose a pixel.
int cutProduct(double percent, double factor) {
  volatile double product = percent * factor;
  return static_cast<int>(product);
}

}  // namespace

Size fittedToClient(int clientRight, int clientBottom) { return {clientRight - 1, clientBottom - 1}; }

Size zoomed(double percent) {
  return {cutProduct(percent, pixelsPerPercentWide), cutProduct(percent, pixelsPerPercentHigh)};
}

}  // namespace capture

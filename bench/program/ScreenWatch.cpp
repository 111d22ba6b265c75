#include "bench/program/ScreenWatch.h"

#include <cstdlib>

namespace bench {

double nowMilliseconds() {
  LARGE_INTEGER frequency, count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

Colour screenPixel(POINT at) {
  HDC screen = GetDC(nullptr);
  COLORREF value = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return {GetRValue(value), GetGValue(value), GetBValue(value)};
}

bool closeTo(const Colour& a, const Colour& b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

double waitForOtherColour(POINT at, const Colour* old, int oldCount, int tolerance, double timeoutMilliseconds) {
  const double deadline = nowMilliseconds() + timeoutMilliseconds;
  for (;;) {
    const Colour seen = screenPixel(at);
    bool known = false;
    for (int i = 0; i < oldCount && !known; ++i) known = closeTo(seen, old[i], tolerance);
    const double now = nowMilliseconds();
    if (!known) return now;
    if (now > deadline) return -1;
  }
}

double waitForColour(POINT at, const Colour& wanted, int tolerance, double timeoutMilliseconds) {
  const double deadline = nowMilliseconds() + timeoutMilliseconds;
  for (;;) {
    const bool seen = closeTo(screenPixel(at), wanted, tolerance);
    const double now = nowMilliseconds();
    if (seen) return now;
    if (now > deadline) return -1;
  }
}

}  // namespace bench

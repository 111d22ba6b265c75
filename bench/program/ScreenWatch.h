// Watching the screen from beside the program: one pixel read through the screen's drawing context, and
// the time until that pixel changes, on the performance counter.
#pragma once

#include <windows.h>

namespace bench {

// Milliseconds on the performance counter since an arbitrary start.
double nowMilliseconds();

struct Colour {
  int red = 0, green = 0, blue = 0;
};

Colour screenPixel(POINT at);
// Each channel within tolerance of the other's.
bool closeTo(const Colour& a, const Colour& b, int tolerance);

// Polls the pixel until it is no longer within tolerance of every colour given; returns the time it
// happened (nowMilliseconds), or a negative value after timeoutMilliseconds.
double waitForOtherColour(POINT at, const Colour* old, int oldCount, int tolerance, double timeoutMilliseconds);
// Polls the pixel until it is within tolerance of the colour wanted; the time, or negative after the timeout.
double waitForColour(POINT at, const Colour& wanted, int tolerance, double timeoutMilliseconds);

}  // namespace bench

// The on-screen display's rules: the font sized to the window, and when a shown text is erased.
#pragma once

#include <cstdint>

namespace osd {

struct FontSize {
  int32_t height = 0, width = 0;
};

constexpr uint32_t textTimeout = 3000;  // milliseconds a text stays before the timer erases it

// From the window's outer size: height trunc(0.03 h + 8), character width trunc(0.01 w + 4).
FontSize fontSizeFor(int32_t windowWidth, int32_t windowHeight);

// The rows of the picture window that its parent's client area shows: 16:9 Zoom places the window above
// the client's top and lets it reach below the bottom. The display keeps its texts inside these rows.
struct VisibleRows {
  int32_t top = 0, height = 0;
};
VisibleRows visibleRowsOf(int32_t windowTopInClient, int32_t windowHeight, int32_t clientHeight);

// A text shown at tick shownAt is erased by the first timer call more than the timeout later; the
// difference is taken modulo 2^32, so the tick count wrapping round after 49.7 days changes nothing.
inline bool textExpired(uint32_t shownAt, uint32_t now) { return now - shownAt > textTimeout; }

}  // namespace osd

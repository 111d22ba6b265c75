#include "video/FourThreeSizing.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace video {

namespace {

// Cut toward zero, as a conversion to an integer does, held to the range a rectangle side can carry.
int32_t truncated(double value) {
  constexpr double lowest = std::numeric_limits<int32_t>::min();
  constexpr double highest = std::numeric_limits<int32_t>::max();
  if (!(value > lowest)) return std::numeric_limits<int32_t>::min();
  if (value >= highest) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(value));
}

}  // namespace

Rect keepAspectWhileSizing(int edge, const Rect& proposed, const SizingRatio& ratio) {
  const double widthPerHeight = ratio.widthPerHeight, heightPerWidth = ratio.heightPerWidth;
  Rect r = proposed;
  const double width = static_cast<double>(r.right) - r.left;
  const double height = static_cast<double>(r.bottom) - r.top;
  const bool wider = width / height > widthPerHeight;  // exactly the ratio counts as not wider
  const int32_t bottomFromWidth = truncated(r.top + heightPerWidth * width);
  const int32_t topFromWidth = truncated(r.bottom - heightPerWidth * width);
  const int32_t rightFromHeight = truncated(r.left + widthPerHeight * height);
  const int32_t leftFromHeight = truncated(r.right - widthPerHeight * height);

  switch (edge) {
    case sizingEdge::left:
    case sizingEdge::right:
      r.bottom = bottomFromWidth;
      break;
    case sizingEdge::top:
    case sizingEdge::bottom:
      r.right = rightFromHeight;
      break;
    case sizingEdge::topLeft:
      if (wider) r.top = topFromWidth;
      else r.left = leftFromHeight;
      break;
    case sizingEdge::topRight:
      if (wider) r.top = topFromWidth;
      else r.right = rightFromHeight;
      break;
    case sizingEdge::bottomLeft:
      if (wider) r.bottom = bottomFromWidth;
      else r.left = leftFromHeight;
      break;
    case sizingEdge::bottomRight:
      if (wider) r.bottom = bottomFromWidth;
      else r.right = rightFromHeight;
      break;
    default:
      break;
  }
  return r;
}

}  // namespace video

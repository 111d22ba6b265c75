// How combed a picture is over a band of lines: the mean absolute difference between each line and the
// average of the lines above and below it. A woven frame of a moving edge scores the edge's contrast on
// every line; a deinterlaced one scores little more than the picture's own vertical detail.
#pragma once

#include <cstdint>

#include "frames/Image.h"

namespace frames {

struct LineBand {
  int32_t first = 0;
  int32_t count = 0;
};

// Which bytes of a pixel count: every byte by default; {4, 3} for BGRx, leaving out the fourth byte.
struct CountedBytes {
  int32_t bytesPerPixel = 1;
  int32_t counted = 1;
};

// Over the lines of the band that have a line above and below in the picture; 0 when there are none.
double combFigure(const ImageView& picture, LineBand band, CountedBytes bytes = {});

}  // namespace frames

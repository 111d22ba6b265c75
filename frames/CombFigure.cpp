/*
 * Measures how far each line departs from the mean of its two neighbours, averaged over the
 * counted bytes of a band; interlace combing raises the figure.
 */
#include "frames/CombFigure.h"

#include <algorithm>
#include <cstdlib>

namespace frames {

double combFigure(const ImageView& picture, LineBand band, CountedBytes bytes) {
  if (bytes.bytesPerPixel <= 0 || bytes.counted <= 0) return 0;
  // The picture's first and last rows lack a neighbour and are left out.
  const int64_t first = std::max<int64_t>(band.first, 1);
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(band.first) + band.count, picture.rows - 1);
  uint64_t twiceDifference = 0, samples = 0;
  for (int64_t y = first; y < end; ++y) {
    const uint8_t* above = picture.row(static_cast<int32_t>(y - 1));
    const uint8_t* line = picture.row(static_cast<int32_t>(y));
    const uint8_t* below = picture.row(static_cast<int32_t>(y + 1));
    for (size_t x = 0; x < picture.rowBytes; ++x) {
      if (static_cast<int32_t>(x % static_cast<size_t>(bytes.bytesPerPixel)) >= bytes.counted) continue;
      // Kept doubled to stay in whole numbers: 100 between 50 and 50 adds 100, halved to 50 at the
      // end.
      twiceDifference += static_cast<uint64_t>(std::abs(2 * line[x] - above[x] - below[x]));
      ++samples;
    }
  }
  return samples ? static_cast<double>(twiceDifference) / 2.0 / static_cast<double>(samples) : 0.0;
}

}  // namespace frames

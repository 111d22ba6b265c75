// The mosaic's grid: c x c cells over a 4:3 area at the left of the main window's client area, the
// label font, the walk from cell to cell, and the channel under a click.
#pragma once

#include <cstdint>
#include <optional>

#include "osd/OsdRules.h"

namespace video {

// What the click handling needs of a run's grid. All 0 before the first run.
struct MosaicGrid {
  int32_t gridSize = 0;  // c: columns and rows
  int32_t cellWidth = 0, cellHeight = 0;
};

struct MosaicLayout {
  int32_t usableWidth = 0;  // W: the client width, cut to 4:3 of the height when wider
  int32_t height = 0;       // H: the client height
  MosaicGrid grid;
};

// The top-left corner of the cell to fill next and the channel it shows.
struct MosaicCell {
  int32_t x = 0, y = 0;
  int32_t channel = 1;
};

// c = 1 for n <= 1, else the smallest c >= 2 with c x c >= n.
int32_t mosaicGridSize(int32_t channels);
// A client area wider than 4:3 uses only the 4:3 area at its left; a taller one uses its full width.
int32_t mosaicUsableWidth(int32_t clientWidth, int32_t clientHeight);
// The whole layout of a run over n tuner channels.
MosaicLayout mosaicLayout(int32_t clientWidth, int32_t clientHeight, int32_t channels);
// Label font: height trunc(cellHeight x 0.08 + 8), width trunc(cellWidth x 0.03 + 4).
osd::FontSize mosaicLabelFont(const MosaicGrid& grid);
// The cell after the given one: along the row, down to the next row when the next cell would pass W,
// back to the top left when it would pass H or after channel n.
MosaicCell nextMosaicCell(const MosaicLayout& layout, int32_t channels, const MosaicCell& cell);
// The tuner channel of the cell under (x, y) in client coordinates, or none: outside the grid, in a cell
// beyond the last channel of a list of channelCount entries (entry 0 is the external input), or before
// any run.
std::optional<int32_t> mosaicChannelAt(const MosaicGrid& grid, int32_t channelCount, int32_t x, int32_t y);

}  // namespace video

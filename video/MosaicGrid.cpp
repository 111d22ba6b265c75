#include "video/MosaicGrid.h"

namespace video {

int32_t mosaicGridSize(int32_t channels) {
  if (channels <= 1) return 1;
  int32_t c = 2;
  while (static_cast<int64_t>(c) * c < channels) ++c;
  return c;
}

int32_t mosaicUsableWidth(int32_t clientWidth, int32_t clientHeight) {
  if (3 * static_cast<int64_t>(clientWidth) > 4 * static_cast<int64_t>(clientHeight)) {
    return static_cast<int32_t>(static_cast<int64_t>(clientHeight) * 4 / 3);
  }
  return clientWidth;
}

MosaicLayout mosaicLayout(int32_t clientWidth, int32_t clientHeight, int32_t channels) {
  MosaicLayout layout;
  layout.usableWidth = mosaicUsableWidth(clientWidth, clientHeight);
  layout.height = clientHeight;
  const int32_t c = mosaicGridSize(channels);
  layout.grid.gridSize = c;
  layout.grid.cellWidth = layout.usableWidth / c;
  layout.grid.cellHeight = static_cast<int32_t>(layout.usableWidth * 0.75 / c);
  return layout;
}

osd::FontSize mosaicLabelFont(const MosaicGrid& grid) {
  return {static_cast<int32_t>(grid.cellHeight * 0.08 + 8), static_cast<int32_t>(grid.cellWidth * 0.03 + 4)};
}

MosaicCell nextMosaicCell(const MosaicLayout& layout, int32_t channels, const MosaicCell& cell) {
  const MosaicGrid& grid = layout.grid;
  MosaicCell next = cell;
  next.x += grid.cellWidth;
  if (next.x > layout.usableWidth - grid.cellWidth) {
    next.x = 0;
    next.y += grid.cellHeight;
  }
  if (next.y > layout.height - grid.cellHeight) {
    next.x = 0;
    next.y = 0;
  }
  ++next.channel;
  if (next.channel > channels) next = MosaicCell{};
  return next;
}

std::optional<int32_t> mosaicChannelAt(const MosaicGrid& grid, int32_t channelCount, int32_t x, int32_t y) {
  if (grid.cellWidth == 0 || grid.cellHeight == 0) return std::nullopt;
  // Left of or above the window (a captured mouse): the divisions below would round such a position into
  // the first column or row.
  if (x < 0 || y < 0) return std::nullopt;
  const int32_t column = x / grid.cellWidth;
  const int32_t row = y / grid.cellHeight;
  if (column >= grid.gridSize || row >= grid.gridSize) return std::nullopt;
  const int64_t channel = static_cast<int64_t>(grid.gridSize) * row + column + 1;
  if (channel > channelCount - 1) return std::nullopt;
  return static_cast<int32_t>(channel);
}

}  // namespace video

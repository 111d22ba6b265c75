#include "video/MosaicGrid.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <vector>

TEST(MosaicGrid, GridSizeIsTheSmallestSquareHoldingEveryChannel) {
  const struct {
    int channels, gridSize;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {254, 16}};
  for (const auto& c : cases) EXPECT_EQ(video::mosaicGridSize(c.channels), c.gridSize) << c.channels;
}

TEST(MosaicGrid, LayoutUsesAFourToThreeAreaAtTheLeft) {
  const struct {
    const char* what;
    int clientWidth, clientHeight, channels;
    int usableWidth, cellWidth, cellHeight, fontHeight, fontWidth;
  } cases[] = {
      {"wider than 4:3", 800, 450, 7, 600, 200, 150, 20, 10},
      {"exactly 4:3", 640, 480, 9, 640, 213, 160, 20, 10},
      {"taller than 4:3", 400, 600, 4, 400, 200, 150, 20, 10},
      {"one channel", 320, 240, 1, 320, 320, 240, 27, 13},
  };
  for (const auto& c : cases) {
    video::MosaicLayout layout = video::mosaicLayout(c.clientWidth, c.clientHeight, c.channels);
    EXPECT_EQ(layout.usableWidth, c.usableWidth) << c.what;
    EXPECT_EQ(layout.height, c.clientHeight) << c.what;
    EXPECT_EQ(layout.grid.cellWidth, c.cellWidth) << c.what;
    EXPECT_EQ(layout.grid.cellHeight, c.cellHeight) << c.what;
    osd::FontSize font = video::mosaicLabelFont(layout.grid);
    EXPECT_EQ(font.height, c.fontHeight) << c.what;
    EXPECT_EQ(font.width, c.fontWidth) << c.what;
  }
}

namespace {

struct Visit {
  int x, y, channel;
  bool operator==(const Visit& o) const { return x == o.x && y == o.y && channel == o.channel; }
};

std::vector<Visit> walk(const video::MosaicLayout& layout, int channels, int cells) {
  std::vector<Visit> visits;
  video::MosaicCell cell;
  for (int i = 0; i < cells; ++i) {
    visits.push_back({cell.x, cell.y, cell.channel});
    cell = video::nextMosaicCell(layout, channels, cell);
  }
  return visits;
}

}  // namespace

TEST(MosaicGrid, CellsFillRowByRowAndStartOverAfterTheLastChannel) {
  video::MosaicLayout layout = video::mosaicLayout(800, 450, 7);
  const std::vector<Visit> expected = {{0, 0, 1},   {200, 0, 2},   {400, 0, 3}, {0, 150, 4},
                                       {200, 150, 5}, {400, 150, 6}, {0, 300, 7}, {0, 0, 1}};
  EXPECT_EQ(walk(layout, 7, 8), expected);
}

TEST(MosaicGrid, RowsWrapWhereTheNextCellWouldPassTheUsableWidth) {
  // W = 401: three cells of 133 leave 2 pixels that hold no further cell.
  video::MosaicLayout layout = video::mosaicLayout(401, 301, 9);
  ASSERT_EQ(layout.grid.cellWidth, 133);
  ASSERT_EQ(layout.grid.cellHeight, 100);
  const std::vector<Visit> visits = walk(layout, 9, 10);
  EXPECT_EQ(visits[3], (Visit{0, 100, 4}));
  EXPECT_EQ(visits[8], (Visit{266, 200, 9}));
  EXPECT_EQ(visits[9], (Visit{0, 0, 1}));
}

TEST(MosaicGrid, ClickPicksTheChannelOfItsCell) {
  const video::MosaicGrid grid{3, 200, 150};  // 800 x 450 client area
  const struct {
    const char* what;
    int channelCount, x, y;
    std::optional<int> channel;
  } cases[] = {
      {"top-left cell", 8, 0, 0, 1},
      {"second row, last column", 8, 450, 170, 6},
      {"the same cell with exactly 7 entries", 7, 450, 170, 6},
      {"the same cell with 5 tuner channels", 6, 450, 170, std::nullopt},
      {"last cell", 10, 599, 449, 9},
      {"right of the grid", 10, 600, 10, std::nullopt},
      {"below the grid", 10, 10, 450, std::nullopt},
      {"left of the window", 10, -5, 10, std::nullopt},
      {"above the window", 10, 10, -1, std::nullopt},
      {"only the external input", 1, 10, 10, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(video::mosaicChannelAt(grid, c.channelCount, c.x, c.y), c.channel) << c.what;
  }
}

TEST(MosaicGrid, NoChannelBeforeAnyRun) {
  EXPECT_EQ(video::mosaicChannelAt(video::MosaicGrid{}, 10, 10, 10), std::nullopt);
}

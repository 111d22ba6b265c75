#include "osd/OsdRules.h"

#include <gtest/gtest.h>

TEST(OsdRules, FontFollowsTheWindowSize) {
  const struct {
    int width, height, fontHeight, fontWidth;
  } cases[] = {{320, 240, 15, 7}, {768, 576, 25, 11}, {1024, 768, 31, 14}, {0, 0, 8, 4}};
  for (const auto& c : cases) {
    osd::FontSize font = osd::fontSizeFor(c.width, c.height);
    EXPECT_EQ(font.height, c.fontHeight) << c.width << " x " << c.height;
    EXPECT_EQ(font.width, c.fontWidth) << c.width << " x " << c.height;
  }
}

TEST(OsdRules, TextExpiresOnlyWhenMoreThan3000MsOld) {
  EXPECT_FALSE(osd::textExpired(10000, 10000));
  EXPECT_FALSE(osd::textExpired(10000, 13000));
  EXPECT_TRUE(osd::textExpired(10000, 13001));
  // Across the tick count's wrap round.
  EXPECT_FALSE(osd::textExpired(0xFFFFF000u, 0xFFFFF000u + 3000u));
  EXPECT_TRUE(osd::textExpired(0xFFFFF000u, 0x00000100u));
}

TEST(OsdRules, TextsStayInsideTheRowsTheMainWindowShows) {
  const struct {
    int32_t top, height, clientHeight;
    osd::VisibleRows expected;
  } cases[] = {
      {0, 239, 240, {0, 239}},       // 4:3 and 16:9: the whole window
      {-96, 768, 576, {96, 576}},    // 16:9 Zoom on 1024 x 576
      {-39, 319, 240, {39, 240}},
      {-10, 15, 240, {10, 5}},       // a window that ends inside the client area
      {-50, 20, 240, {50, 0}},       // nothing of it shows
  };
  for (const auto& c : cases) {
    osd::VisibleRows rows = osd::visibleRowsOf(c.top, c.height, c.clientHeight);
    EXPECT_EQ(rows.top, c.expected.top) << c.top;
    EXPECT_EQ(rows.height, c.expected.height) << c.top;
  }
}

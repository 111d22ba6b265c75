#include "channels/IndexFollowing.h"

#include <gtest/gtest.h>

using channels::indexAfterRemoval;
using channels::indexAfterSwap;

TEST(IndexFollowing, RemovalKeepsNamingTheSameChannel) {
  struct Case {
    int32_t index, removed, newCount, expected;
  } cases[] = {
      {2, 5, 6, 2},  // before the removed entry: unchanged
      {6, 3, 6, 5},  // after it: moves down with its channel
      {3, 3, 6, 3},  // the removed one: the entry that took its place
      {5, 5, 5, 4},  // the removed last one: the new last entry
      {1, 1, 1, 0},  // the only tuner channel: the external input is left
      {0, 4, 5, 0},  // the external input never moves
  };
  for (const Case& c : cases) EXPECT_EQ(indexAfterRemoval(c.index, c.removed, c.newCount), c.expected);
}

TEST(IndexFollowing, SwapFollowsTheMovedChannel) {
  EXPECT_EQ(indexAfterSwap(2, 2, 3), 3);
  EXPECT_EQ(indexAfterSwap(3, 2, 3), 2);
  EXPECT_EQ(indexAfterSwap(4, 2, 3), 4);
}

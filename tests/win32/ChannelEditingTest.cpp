#include "channels/win32/ChannelEditing.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"

// A list of the external input and five tuner channels in place of the program's, given back whatever the
// case's outcome.
class ChannelEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    list.add(new Channel("AV", 0));
    for (int i = 1; i <= 5; ++i) list.add(new Channel("Tuner", 5525 + i * 800));
    previousList = app.channels;
    app.channels = &list;
  }
  void TearDown() override {
    app.channels = previousList;
    app.currentChannel = app.previousChannel = app.mosaicPick = 0;
  }
  ChannelList list;
  ChannelList* previousList = nullptr;
};

// A mosaic that began on a channel goes back to that channel when it ends, even when the TV page removed
// or moved entries during the run.
TEST_F(ChannelEditing, TheMosaicsReturnChannelFollowsRemovalsAndMoves) {
  app.currentChannel = 5;
  app.previousChannel = 5;
  app.mosaicPick = 3;

  removeChannelEntry(1);
  EXPECT_EQ(app.mosaicPick, 2);
  swapChannelEntries(2, 4);
  EXPECT_EQ(app.mosaicPick, 4);
  removeChannelEntry(4);  // the return channel itself: the entry that takes its place
  EXPECT_EQ(app.mosaicPick, 3);
}

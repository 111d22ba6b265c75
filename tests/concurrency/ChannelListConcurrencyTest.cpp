#include "channels/ChannelList.h"

#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "channels/Channel.h"

// The scan appends while the mosaic and the poller read: a reader that takes the count first always finds
// a whole channel in every slot below it.
TEST(ChannelListConcurrency, ReadersNeverMeetAnUnsetSlot) {
  ChannelList list;
  list.add(new Channel("AV", 0));
  std::atomic<bool> done{false};
  std::atomic<int> empty{0};
  std::thread reader([&] {
    while (!done) {
      int32_t n = list.count();
      const Channel* last = list.get(n - 1);
      if (!last || last->name()[0] == '\0') ++empty;
    }
  });
  for (int i = 1; i < ChannelList::capacity; ++i) {
    Channel* channel = new Channel("Scanned", 4000 + i);
    if (!list.add(channel)) delete channel;
  }
  done = true;
  reader.join();
  EXPECT_EQ(empty, 0);
  EXPECT_EQ(list.count(), ChannelList::capacity);
}

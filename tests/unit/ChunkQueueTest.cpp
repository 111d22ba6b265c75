// The queue's ring: items come out in order and whole however the ring wraps, the room kept for the sound
// refuses frames first, and a closed queue refuses everything and wakes its taker.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "recorder/ChunkQueue.h"

using namespace recorder;

TEST(ChunkQueue, ItemsComeOutInOrderAndWholeAsTheRingWraps) {
  ChunkQueue queue(10000, 0, 64);
  std::mt19937 random(3);
  std::deque<std::vector<uint8_t>> queued;  // pushed and not yet given back, oldest first
  size_t taken = 0;                         // of those, the ones taken
  std::vector<QueueItem> items;
  uint8_t next = 0;
  int refused = 0, wrapped = 0;
  for (int round = 0; round < 3000; ++round) {
    for (int i = 0, count = static_cast<int>(random() % 4); i < count; ++i) {
      std::vector<uint8_t> bytes(random() % 3001);
      for (uint8_t& b : bytes) b = next++;
      if (!queue.push(ItemKind::sound, bytes.data(), static_cast<uint32_t>(bytes.size()), false, round)) {
        ++refused;
        break;
      }
      queued.push_back(bytes);
      ASSERT_LE(queue.used(), queue.capacity());
    }
    // A take gives the items not taken before, in order, each whole where it lies in the ring.
    queue.take(items, std::chrono::milliseconds(0));
    ASSERT_EQ(items.size(), queued.size() - taken) << round;
    for (size_t i = 0; i < items.size(); ++i) {
      const std::vector<uint8_t>& expected = queued[taken + i];
      ASSERT_EQ(items[i].size, expected.size()) << round;
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), queue.data(items[i]))) << round;
      wrapped += items[i].span > items[i].size;
    }
    taken = queued.size();
    const size_t back = random() % (taken + 1);
    queue.release(back);
    queued.erase(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(back));
    taken -= back;
  }
  EXPECT_GT(refused, 10) << "the ring did fill";
  EXPECT_GT(wrapped, 10) << "items did skip the end of the ring";
  queue.release(taken);
  EXPECT_EQ(queue.used(), 0u);
  EXPECT_TRUE(queue.empty());
}

TEST(ChunkQueue, SoundTakesTheRoomFramesMayNot) {
  ChunkQueue queue(40960, 8192, 16);
  std::vector<uint8_t> bytes(12288);
  EXPECT_TRUE(queue.push(ItemKind::frame, bytes.data(), 12288, true, 0));
  EXPECT_TRUE(queue.push(ItemKind::frame, bytes.data(), 12288, true, 0));
  EXPECT_FALSE(queue.push(ItemKind::frame, bytes.data(), 12288, true, 0)) << "it would reach into the sound's room";
  EXPECT_TRUE(queue.push(ItemKind::sound, bytes.data(), 12288, false, 0));
  EXPECT_FALSE(queue.push(ItemKind::sound, bytes.data(), 8192, false, 0)) << "the ring is full";
  EXPECT_TRUE(queue.push(ItemKind::soundLost, nullptr, 8192, false, 0)) << "a lost sound's length takes no room";
  EXPECT_EQ(queue.used(), 36864u);
  EXPECT_EQ(queue.peak(), 36864u);
}

// Frames lie on 4 KiB boundaries of the ring, whatever came before them, so that an unbuffered write can
// take them where they are.
TEST(ChunkQueue, FramesStartOnPageBoundaries) {
  ChunkQueue queue(1 << 20, 0, 64);
  std::vector<uint8_t> bytes(70000, 5);
  const uint32_t sizes[] = {7, 70000, 4095, 13, 65536, 1};
  for (uint32_t size : sizes) {
    ASSERT_TRUE(queue.push(ItemKind::sound, bytes.data(), size, false, 0));
    ASSERT_TRUE(queue.push(ItemKind::frame, bytes.data(), 20000, true, 0));
  }
  std::vector<QueueItem> items;
  queue.take(items, std::chrono::milliseconds(0));
  ASSERT_EQ(items.size(), 12u);
  for (const QueueItem& item : items) {
    if (item.kind == ItemKind::frame) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(queue.data(item)) % 4096, 0u);
    }
  }
  queue.release(items.size());
  EXPECT_EQ(queue.used(), 0u);
}

TEST(ChunkQueue, ClosedQueueRefusesAndWakesItsTaker) {
  ChunkQueue queue(1000, 0, 4);
  uint8_t byte = 1;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(queue.push(ItemKind::sound, &byte, 1, false, 0));
  EXPECT_FALSE(queue.push(ItemKind::sound, &byte, 1, false, 0)) << "no descriptor left";
  std::vector<QueueItem> items;
  queue.take(items, std::chrono::milliseconds(0));
  queue.release(items.size());
  queue.close();
  EXPECT_FALSE(queue.push(ItemKind::sound, &byte, 1, false, 0));
  queue.take(items, std::chrono::hours(1));  // returns at once: closed and empty
  EXPECT_TRUE(items.empty());
}

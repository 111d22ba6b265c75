// The hand-over from the capture's callbacks to the writer's thread: frames and sound copied into one ring
// of bytes of a fixed size, taken out in order. A callback never waits for the disk: with no room the item
// is refused at once, and the memory never grows past the ring. Room is kept for the sound, so that a slow
// disk costs frames before it costs sound. Frames start on a 4 KiB boundary of the ring, so that the
// writer can hand them to an unbuffered write as they lie.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "recorder/AlignedBuffer.h"

namespace recorder {

enum class ItemKind : uint8_t { frame, sound, soundLost };

struct QueueItem {
  ItemKind kind = ItemKind::frame;
  bool keyFrame = false;
  uint32_t size = 0;     // bytes; for soundLost the bytes lost, none of them in the ring
  uint64_t time = 0;     // capture time, microseconds
  size_t offset = 0;     // in the ring
  size_t span = 0;       // ring bytes it holds, with the end of the ring it skipped
  bool ready = false;
};

class ChunkQueue {
 public:
  // soundReserve: of capacity, the part only sound may take.
  ChunkQueue(size_t capacity, size_t soundReserve, size_t maxItems);

  // Copies data into the ring (outside the lock, so two callbacks copy side by side); false when there is
  // no room, or the queue is closed.
  bool push(ItemKind kind, const void* data, uint32_t size, bool keyFrame, uint64_t time);
  // Waits up to wait for the first item, then takes every item ready in order. The data stays valid until
  // release. Returns at once, with nothing, once closed and empty.
  void take(std::vector<QueueItem>& items, std::chrono::milliseconds wait);
  const uint8_t* data(const QueueItem& item) const { return ring_.data() + item.offset; }
  // Gives back the first count items taken.
  void release(size_t count);
  // Refuses every push from now on and wakes the taker.
  void close();

  size_t capacity() const { return capacity_; }
  size_t used() const;
  size_t peak() const;
  bool empty() const;
  // Items pushed and not yet taken.
  bool waiting() const;

 private:
  bool reserve(uint32_t size, size_t alignment, size_t limit, size_t& offset, size_t& span);

  const size_t capacity_;
  const size_t soundReserve_;
  AlignedBuffer ring_;
  std::vector<QueueItem> items_;  // a ring of descriptors
  mutable std::mutex lock_;
  std::condition_variable readyItem_;
  size_t first_ = 0, count_ = 0, taken_ = 0;  // descriptors: the oldest, how many, how many of them taken
  size_t head_ = 0, tail_ = 0, used_ = 0, peak_ = 0;
  bool closed_ = false;
};

}  // namespace recorder

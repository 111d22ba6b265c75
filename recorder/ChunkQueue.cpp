/*
 * Passes items from the pushing threads to a taker through two rings, one of bytes and one of
 * descriptors that keep the order. push claims a descriptor and its bytes under the lock, copies
 * without it, then marks the descriptor ready. take hands out ready descriptors from the oldest
 * on, and release frees them in the same order, so head_, tail_ and used_ are enough to track the
 * bytes.
 */
#include "recorder/ChunkQueue.h"

#include <cstring>

namespace recorder {

ChunkQueue::ChunkQueue(size_t capacity, size_t soundReserve, size_t maxItems)
    : capacity_(capacity), soundReserve_(soundReserve < capacity ? soundReserve : capacity),
      ring_(capacity > 0 ? capacity : 1), items_(maxItems > 0 ? maxItems : 1) {}

namespace {
constexpr size_t frameAlignment = AlignedBuffer::alignment;
size_t alignUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }
}  // namespace

// Room for size bytes in one piece, starting on alignment: after the newest item, or from the ring's start
// when the end is too short (what it skips counts as held until the item is given back).
bool ChunkQueue::reserve(uint32_t size, size_t alignment, size_t limit, size_t& offset, size_t& span) {
  if (used_ == 0) head_ = tail_ = 0;
  const size_t start = alignUp(head_, alignment);
  // With head_ equal to tail_ the ring is either empty or full; used_ tells which.
  if (head_ >= tail_ && used_ < capacity_) {
    if (start <= capacity_ && capacity_ - start >= size) {
      offset = start;
      span = start - head_ + size;
    } else if (tail_ >= size) {
      offset = 0;
      // In a ring of 16384 with head_ at 11192 and tail_ at 8000, a frame of 5000 would start at
      // 12288, where only 4096 are left. It goes to 0 instead, and its span is 5192 + 5000 =
      // 10192.
      span = capacity_ - head_ + size;
    } else {
      return false;
    }
  } else if (head_ < tail_ && start <= tail_ && tail_ - start >= size) {
    offset = start;
    span = start - head_ + size;
  } else if (size == 0) {
    offset = head_;
    span = 0;
  } else {
    return false;
  }
  // Skipped bytes count against the limit too; a refusal leaves head_ and used_ as they were.
  if (used_ + span > limit) return false;
  head_ = offset + size;
  used_ += span;
  if (used_ > peak_) peak_ = used_;
  return true;
}

bool ChunkQueue::push(ItemKind kind, const void* data, uint32_t size, bool keyFrame, uint64_t time) {
  const uint32_t bytes = kind == ItemKind::soundLost ? 0 : size;
  size_t slot, offset;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (closed_ || count_ == items_.size()) return false;
    const size_t limit = kind == ItemKind::frame ? capacity_ - soundReserve_ : capacity_;
    QueueItem item;
    if (!reserve(bytes, kind == ItemKind::frame ? frameAlignment : 1, limit, item.offset, item.span)) return false;
    item.kind = kind;
    item.keyFrame = keyFrame;
    item.size = size;
    item.time = time;
    slot = (first_ + count_) % items_.size();
    items_[slot] = item;
    offset = item.offset;
    ++count_;
  }
  // The item is counted but not ready, so take stops before it and release cannot free its bytes
  // while the copy runs.
  if (bytes > 0) memcpy(ring_.data() + offset, data, bytes);
  {
    std::lock_guard<std::mutex> hold(lock_);
    items_[slot].ready = true;
  }
  readyItem_.notify_one();
  return true;
}

void ChunkQueue::take(std::vector<QueueItem>& items, std::chrono::milliseconds wait) {
  items.clear();
  std::unique_lock<std::mutex> hold(lock_);
  auto frontReady = [this] { return taken_ < count_ && items_[(first_ + taken_) % items_.size()].ready; };
  // After close, an item still being copied keeps the wait going until it is ready or the time is
  // up.
  readyItem_.wait_for(hold, wait, [&] { return frontReady() || (closed_ && taken_ == count_); });
  while (frontReady()) {
    items.push_back(items_[(first_ + taken_) % items_.size()]);
    ++taken_;
  }
}

void ChunkQueue::release(size_t count) {
  std::lock_guard<std::mutex> hold(lock_);
  // A count beyond the items taken ends with the last of them.
  for (size_t i = 0; i < count && taken_ > 0; ++i) {
    const QueueItem& item = items_[first_];
    tail_ = item.offset + (item.kind == ItemKind::soundLost ? 0 : item.size);
    used_ -= item.span;
    first_ = (first_ + 1) % items_.size();
    --count_;
    --taken_;
  }
}

void ChunkQueue::close() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    closed_ = true;
  }
  readyItem_.notify_all();
}

size_t ChunkQueue::used() const {
  std::lock_guard<std::mutex> hold(lock_);
  return used_;
}

size_t ChunkQueue::peak() const {
  std::lock_guard<std::mutex> hold(lock_);
  return peak_;
}

bool ChunkQueue::empty() const {
  std::lock_guard<std::mutex> hold(lock_);
  return count_ == 0;
}

bool ChunkQueue::waiting() const {
  std::lock_guard<std::mutex> hold(lock_);
  return taken_ < count_;
}

}  // namespace recorder

#include "frames/FrameStream.h"

#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>
#include <vector>

namespace frames {

namespace {

// Readers at once: the drawing, a recorder, the pause buffer, with room to spare. Each publish wakes
// them from a fixed array, so the driver's thread allocates nothing per frame.
constexpr size_t mostReaders = 8;
// A longer line is no reader's need but a mistake that would hold the memory of that many frames.
constexpr int32_t longestLine = 256;

// A layout whose rows do not fit its frame would let a reader read past the slot.
bool consistent(const FrameLayout& layout) {
  return layout.width > 0 && layout.height > 0 && layout.stride >= layout.rowBytes() &&
         layout.frameBytes == layout.stride * static_cast<size_t>(layout.height);
}

}  // namespace

namespace stream {

struct Slot {
  std::vector<uint8_t> bytes;
  FrameInfo info;
  int32_t holders = 0;  // the publisher while it fills the slot, each line it waits in, each FrameRef
};

using Wake = std::shared_ptr<const std::function<void()>>;

struct ReaderLine {
  ReaderNeeds needs;
  std::vector<Slot*> ring;  // needs.waiting places
  size_t head = 0, count = 0;
  uint32_t dropped = 0;
  Wake wake;
};

struct Core {
  mutable std::mutex lock;
  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<std::unique_ptr<ReaderLine>> readers;
  size_t slotLimit = 1;  // the slot being filled, and what the readers hold
  StreamCounts counts;

  Slot* freeSlot();
  void enqueue(ReaderLine& line, Slot* slot);
  std::vector<std::unique_ptr<Slot>> trimmed();
};

Slot* Core::freeSlot() {
  for (const auto& slot : slots) {
    if (slot->holders == 0) return slot.get();
  }
  if (slots.size() >= slotLimit) return nullptr;
  slots.push_back(std::make_unique<Slot>());
  return slots.back().get();
}

void Core::enqueue(ReaderLine& line, Slot* slot) {
  if (line.count == line.ring.size()) {
    --line.ring[line.head]->holders;
    line.head = (line.head + 1) % line.ring.size();
    --line.count;
    ++line.dropped;
  }
  line.ring[(line.head + line.count) % line.ring.size()] = slot;
  ++line.count;
  ++slot->holders;
}

// Free slots beyond what the readers can hold now, taken out to be freed without the lock.
std::vector<std::unique_ptr<Slot>> Core::trimmed() {
  std::vector<std::unique_ptr<Slot>> spare;
  for (auto it = slots.begin(); it != slots.end() && slots.size() > slotLimit;) {
    if ((*it)->holders == 0) {
      spare.push_back(std::move(*it));
      it = slots.erase(it);
    } else {
      ++it;
    }
  }
  return spare;
}

}  // namespace stream

FrameRef::FrameRef(std::shared_ptr<stream::Core> core, stream::Slot* slot) : core_(std::move(core)), slot_(slot) {}

FrameRef::FrameRef(FrameRef&& other) noexcept : core_(std::move(other.core_)), slot_(other.slot_) {
  other.slot_ = nullptr;
}

FrameRef& FrameRef::operator=(FrameRef&& other) noexcept {
  if (this != &other) {
    reset();
    core_ = std::move(other.core_);
    slot_ = other.slot_;
    other.slot_ = nullptr;
  }
  return *this;
}

FrameRef::~FrameRef() { reset(); }

const FrameInfo& FrameRef::info() const { return slot_->info; }
const uint8_t* FrameRef::bytes() const { return slot_->bytes.data(); }

void FrameRef::reset() {
  if (slot_) {
    std::lock_guard<std::mutex> hold(core_->lock);
    --slot_->holders;
  }
  slot_ = nullptr;
  core_.reset();
}

FrameReader::FrameReader(std::shared_ptr<stream::Core> core, stream::ReaderLine* line)
    : core_(std::move(core)), line_(line) {}

FrameReader::~FrameReader() {
  std::vector<std::unique_ptr<stream::Slot>> spare;
  {
    std::lock_guard<std::mutex> hold(core_->lock);
    for (size_t i = 0; i < line_->count; ++i) --line_->ring[(line_->head + i) % line_->ring.size()]->holders;
    core_->slotLimit -= line_->ring.size() + static_cast<size_t>(line_->needs.held);
    auto& readers = core_->readers;
    readers.erase(std::find_if(readers.begin(), readers.end(), [&](const auto& r) { return r.get() == line_; }));
    spare = core_->trimmed();
  }
}

FrameRef FrameReader::take() {
  std::lock_guard<std::mutex> hold(core_->lock);
  if (line_->count == 0) return FrameRef();
  stream::Slot* slot = line_->ring[line_->head];
  line_->head = (line_->head + 1) % line_->ring.size();
  --line_->count;
  return FrameRef(core_, slot);  // the line's hold becomes the FrameRef's
}

uint32_t FrameReader::dropped() const {
  std::lock_guard<std::mutex> hold(core_->lock);
  return line_->dropped;
}

FrameStream::FrameStream() : core_(std::make_shared<stream::Core>()) {}
FrameStream::~FrameStream() = default;

std::unique_ptr<FrameReader> FrameStream::attach(ReaderNeeds needs, std::function<void()> wake) {
  auto line = std::make_unique<stream::ReaderLine>();
  line->needs.waiting = std::clamp(needs.waiting, 1, longestLine);
  line->needs.held = std::clamp(needs.held, 0, longestLine);
  line->ring.resize(static_cast<size_t>(line->needs.waiting));
  if (wake) line->wake = std::make_shared<const std::function<void()>>(std::move(wake));
  std::lock_guard<std::mutex> hold(core_->lock);
  if (core_->readers.size() >= mostReaders) return nullptr;
  core_->slotLimit += line->ring.size() + static_cast<size_t>(line->needs.held);
  stream::ReaderLine* raw = line.get();
  core_->readers.push_back(std::move(line));
  return std::unique_ptr<FrameReader>(new FrameReader(core_, raw));
}

PublishResult FrameStream::publish(const FrameLayout& layout, const uint8_t* bytes, size_t size,
                                   uint32_t capturedMilliseconds, uint32_t driverFlags) {
  stream::Core& core = *core_;
  stream::Slot* slot = nullptr;
  {
    std::lock_guard<std::mutex> hold(core.lock);
    if (!bytes || !consistent(layout) || size < layout.frameBytes) {
      ++core.counts.refused;
      return PublishResult::refused;
    }
    slot = core.freeSlot();
    if (!slot) {
      ++core.counts.noRoom;
      return PublishResult::noRoom;
    }
    slot->holders = 1;
  }
  // No one else sees the slot until it is handed out below: the copy runs without the lock.
  slot->bytes.assign(bytes, bytes + layout.frameBytes);
  std::array<stream::Wake, mostReaders> wakes;
  size_t wakeCount = 0;
  {
    std::lock_guard<std::mutex> hold(core.lock);
    slot->info = {++core.counts.published, capturedMilliseconds, driverFlags, layout, platform::milliseconds()};
    for (const auto& line : core.readers) {
      if (line->count == 0 && line->wake) wakes[wakeCount++] = line->wake;
      core.enqueue(*line, slot);
    }
    --slot->holders;
  }
  for (size_t i = 0; i < wakeCount; ++i) (*wakes[i])();
  return PublishResult::published;
}

StreamCounts FrameStream::counts() const {
  std::lock_guard<std::mutex> hold(core_->lock);
  return core_->counts;
}

}  // namespace frames

#include "recorder/BlockStream.h"

#include <cstring>

#include "recorder/AviHeaders.h"

namespace recorder {

namespace {
constexpr uint64_t alignDown(uint64_t value) { return value / layoutAlignment * layoutAlignment; }
constexpr uint64_t alignUp(uint64_t value) { return alignDown(value + layoutAlignment - 1); }
}  // namespace

BlockStream::BlockStream(platform::RecordingFile& file, size_t blockBytes)
    : file_(file), block_(alignUp(blockBytes < layoutAlignment ? layoutAlignment : blockBytes)) {}

bool BlockStream::writeBlock(size_t bytes) {
  if (failed_) return false;
  if (!file_.write(base_, block_.data(), bytes)) {
    failed_ = true;
    return false;
  }
  durable_ = base_ + fill_;
  return true;
}

bool BlockStream::append(const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    if (failed_) return false;
    size_t part = block_.size() - fill_;
    if (part > size) part = size;
    if (bytes)
      memcpy(block_.data() + fill_, bytes, part);
    else
      memset(block_.data() + fill_, 0, part);
    fill_ += part;
    size -= part;
    if (bytes) bytes += part;
    if (fill_ == block_.size()) {
      if (!writeBlock(fill_)) return false;
      base_ += fill_;
      fill_ = 0;
    }
  }
  return !failed_;
}

bool BlockStream::appendZeros(size_t size) { return append(nullptr, size); }

bool BlockStream::writeOut() {
  if (failed_) return false;
  if (fill_ == 0) return true;
  const size_t padded = static_cast<size_t>(alignUp(fill_));
  memset(block_.data() + fill_, 0, padded - fill_);
  if (!writeBlock(padded)) return false;
  // The last sector, if partial, stays to be written again complete.
  const size_t whole = static_cast<size_t>(alignDown(fill_));
  memmove(block_.data(), block_.data() + whole, fill_ - whole);
  base_ += whole;
  fill_ -= whole;
  return true;
}

bool BlockStream::sync() {
  if (!writeOut()) return false;
  if (!file_.flush()) failed_ = true;
  return !failed_;
}

bool BlockStream::rewrite(uint64_t offset, const uint8_t* data, size_t size) {
  if (failed_) return false;
  if (scratch_.size() < size) scratch_.resize(alignUp(size));
  memcpy(scratch_.data(), data, size);
  if (!file_.write(offset, scratch_.data(), size)) {
    failed_ = true;
    return false;
  }
  return true;
}

bool BlockStream::restart(uint64_t position) {
  if (position > durable_) return false;
  base_ = alignDown(position);
  fill_ = static_cast<size_t>(position - base_);
  failed_ = false;
  if (fill_ > 0 && file_.read(base_, block_.data(), layoutAlignment) < fill_) {
    failed_ = true;
    return false;
  }
  durable_ = position;
  return true;
}

}  // namespace recorder

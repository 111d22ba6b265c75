// Builds RIFF chunks and lists into a byte vector: fields appended in order, each chunk's size put in
// when it is closed, odd chunks padded to the word boundary as the format wants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "recorder/LittleEndian.h"

namespace recorder {

class RiffBuilder {
 public:
  std::vector<uint8_t>& bytes() { return bytes_; }
  size_t position() const { return bytes_.size(); }

  void u8(uint32_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }
  void u16(uint32_t value) { put16(grow(2), value); }
  void u32(uint32_t value) { put32(grow(4), value); }
  void u64(uint64_t value) { put64(grow(8), value); }
  void zeros(size_t count) { bytes_.resize(bytes_.size() + count, 0); }
  void append(const uint8_t* data, size_t size) { bytes_.insert(bytes_.end(), data, data + size); }

  // Opens a chunk (FOURCC, size to come) or a list (LIST, size to come, its type); returns what close takes.
  size_t openChunk(uint32_t id) {
    u32(id);
    size_t at = position();
    u32(0);
    return at;
  }
  size_t openList(uint32_t type, uint32_t listId);
  // Puts in the size of everything after the size field, then pads an odd chunk with one zero byte.
  void close(size_t at) {
    put32(bytes_.data() + at, static_cast<uint32_t>(position() - at - 4));
    if (position() % 2) u8(0);
  }

 private:
  uint8_t* grow(size_t count) {
    bytes_.resize(bytes_.size() + count);
    return bytes_.data() + bytes_.size() - count;
  }

  std::vector<uint8_t> bytes_;
};

inline size_t RiffBuilder::openList(uint32_t type, uint32_t listId) {
  size_t at = openChunk(listId);
  u32(type);
  return at;
}

}  // namespace recorder

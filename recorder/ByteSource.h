// What the reader reads from: a file that may still be growing, or bytes in memory (tests, the fuzzer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/RecordingFile.h"

namespace recorder {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() = 0;
  // Up to size bytes from offset; fewer at the end.
  virtual size_t read(uint64_t offset, void* data, size_t size) = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit MemorySource(const std::vector<uint8_t>& bytes) : MemorySource(bytes.data(), bytes.size()) {}
  uint64_t size() override { return size_; }
  size_t read(uint64_t offset, void* data, size_t size) override {
    if (offset >= size_) return 0;
    size_t got = size < size_ - offset ? size : static_cast<size_t>(size_ - offset);
    if (got > 0) memcpy(data, data_ + offset, got);
    return got;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

// A recording file opened for reading (alignment 1).
class FileSource : public ByteSource {
 public:
  explicit FileSource(platform::RecordingFile& file) : file_(file) {}
  uint64_t size() override { return file_.size(); }
  size_t read(uint64_t offset, void* data, size_t size) override { return file_.read(offset, data, size); }

 private:
  platform::RecordingFile& file_;
};

}  // namespace recorder

// A byte buffer whose address is a multiple of the layout unit, as writes past the system's cache want.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace recorder {

class AlignedBuffer {
 public:
  static constexpr size_t alignment = 4096;

  AlignedBuffer() = default;
  explicit AlignedBuffer(size_t size) { resize(size); }
  AlignedBuffer(const AlignedBuffer&) = delete;
  AlignedBuffer& operator=(const AlignedBuffer&) = delete;
  ~AlignedBuffer() { release(); }

  // The contents are not kept.
  void resize(size_t size) {
    release();
    if (size == 0) return;
    data_ = static_cast<uint8_t*>(::operator new(size, std::align_val_t(alignment)));
    size_ = size;
  }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void release() {
    if (data_) ::operator delete(data_, std::align_val_t(alignment));
    data_ = nullptr;
    size_ = 0;
  }

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace recorder

// Memory inside another process, for the common-control messages whose pointers the platform does not
// carry across processes (list view items, date-time picker times): the record is written there, the
// message is sent with its address there, and the answer is read back.
#pragma once

#include <windows.h>

#include <cstddef>

class RemoteBuffer {
 public:
  // Memory of size bytes in the process that owns window; valid() tells whether it could be had.
  RemoteBuffer(HWND window, size_t size);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  bool valid() const { return address_ != nullptr; }
  // The address as the other process sees it, offset bytes into the buffer.
  void* at(size_t offset) const { return static_cast<char*>(address_) + offset; }
  bool write(size_t offset, const void* data, size_t size) const;
  bool read(size_t offset, void* data, size_t size) const;

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  size_t size_ = 0;
};

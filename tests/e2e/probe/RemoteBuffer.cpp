#include "tests/e2e/probe/RemoteBuffer.h"

RemoteBuffer::RemoteBuffer(HWND window, size_t size) : size_(size) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer() {
  if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  if (process_) CloseHandle(process_);
}

bool RemoteBuffer::write(size_t offset, const void* data, size_t size) const {
  if (!valid() || offset > size_ || size > size_ - offset) return false;
  SIZE_T written = 0;
  return WriteProcessMemory(process_, at(offset), data, size, &written) && written == size;
}

bool RemoteBuffer::read(size_t offset, void* data, size_t size) const {
  if (!valid() || offset > size_ || size > size_ - offset) return false;
  SIZE_T got = 0;
  return ReadProcessMemory(process_, at(offset), data, size, &got) && got == size;
}

// A disk of memory for the recorder's tests: files as byte vectors, a volume that says what the test wants
// (FAT32, a sector size), a capacity after which writes fail as on a full disk, a delay per write for a
// slow disk, and the log of every write so that a test can rebuild the file as it stood at any moment.
// Writes that break the file's alignment are counted: the real unbuffered files refuse them.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/RecordingFile.h"

namespace fake {

struct WriteRecord {
  uint64_t offset;
  std::vector<uint8_t> bytes;
  bool truncate = false;  // the file's end set to offset
  uint64_t mark = 0;      // the test's mark when the write came
};

struct DiskState {
  std::mutex lock;
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<std::string> created;   // in order
  uint64_t capacity = ~0ull;          // bytes all files together may hold
  uint32_t alignment = 4096;          // of the files made by create
  int delayMilliseconds = 0;          // each write
  std::atomic<std::mutex*> gate{nullptr};  // held by the test: every write waits for it (a disk that hangs)
  bool keepLog = false;
  uint64_t mark = 0;                  // copied into each record: what the test had handed over by then
  std::vector<WriteRecord> log;       // of every file, in order, when keepLog
  int misalignedWrites = 0;
  int writes = 0;
  bool failCreate = false;
  int failAfterWrites = -1;           // from then on every write fails, with room left (a failing disk)
  bool freeSpaceLate = false;         // room is reported until the disk is full (another program fills it)
  platform::RecordingVolume volume;

  uint64_t usedLocked() const {
    uint64_t used = 0;
    for (const auto& file : files) used += file.second.size();
    return used;
  }
};

class MemoryFile : public platform::RecordingFile {
 public:
  MemoryFile(std::shared_ptr<DiskState> disk, std::string path, uint32_t alignment)
      : disk_(std::move(disk)), path_(std::move(path)), alignment_(alignment) {}

  uint32_t alignment() const override { return alignment_; }

  using platform::RecordingFile::write;

  bool write(uint64_t offset, const void* data, size_t size) override {
    if (disk_->delayMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(disk_->delayMilliseconds));
    if (std::mutex* gate = disk_->gate.load()) std::lock_guard<std::mutex> wait(*gate);
    std::lock_guard<std::mutex> hold(disk_->lock);
    ++disk_->writes;
    if (disk_->failAfterWrites >= 0 && disk_->writes > disk_->failAfterWrites) return false;
    if (offset % alignment_ || size % alignment_ || reinterpret_cast<uintptr_t>(data) % alignment_)
      ++disk_->misalignedWrites;
    std::vector<uint8_t>& bytes = disk_->files[path_];
    const uint64_t used = disk_->usedLocked();
    // A full disk takes what fits of a write that makes the file grow, then refuses the rest.
    const uint64_t growth = offset + size > bytes.size() ? offset + size - bytes.size() : 0;
    size_t taken = size;
    if (growth > 0 && used + growth > disk_->capacity) {
      uint64_t room = disk_->capacity > used ? disk_->capacity - used : 0;
      uint64_t end = bytes.size() + room;
      taken = end > offset ? static_cast<size_t>(end - offset) : 0;
      if (taken > size) taken = size;
    }
    if (offset + taken > bytes.size() && taken > 0) bytes.resize(offset + taken);
    if (taken > 0) memcpy(bytes.data() + offset, data, taken);
    if (disk_->keepLog)
      disk_->log.push_back({offset,
                            std::vector<uint8_t>(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + taken),
                            false, disk_->mark});
    return taken == size;
  }

  size_t read(uint64_t offset, void* data, size_t size) override {
    std::lock_guard<std::mutex> hold(disk_->lock);
    const std::vector<uint8_t>& bytes = disk_->files[path_];
    if (offset >= bytes.size()) return 0;
    size_t got = static_cast<size_t>(std::min<uint64_t>(size, bytes.size() - offset));
    memcpy(data, bytes.data() + offset, got);
    return got;
  }

  uint64_t size() override {
    std::lock_guard<std::mutex> hold(disk_->lock);
    return disk_->files[path_].size();
  }

  bool flush() override { return true; }

  bool truncate(uint64_t size) override {
    std::lock_guard<std::mutex> hold(disk_->lock);
    std::vector<uint8_t>& bytes = disk_->files[path_];
    if (size > bytes.size() && disk_->usedLocked() + (size - bytes.size()) > disk_->capacity) return false;
    bytes.resize(size);
    if (disk_->keepLog) disk_->log.push_back({size, {}, true, disk_->mark});
    return true;
  }

 private:
  std::shared_ptr<DiskState> disk_;
  std::string path_;
  uint32_t alignment_;
};

class MemoryDisk : public platform::RecordingDisk {
 public:
  static constexpr uint64_t lateRoom = 64 * 1024;

  MemoryDisk() : state_(std::make_shared<DiskState>()) {}

  DiskState& state() { return *state_; }
  std::vector<uint8_t> file(const std::string& path) {
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->files[path];
  }

  std::unique_ptr<platform::RecordingFile> create(const char* path) override {
    std::lock_guard<std::mutex> hold(state_->lock);
    if (state_->failCreate) return nullptr;
    state_->files[path].clear();
    state_->created.push_back(path);
    return std::make_unique<MemoryFile>(state_, path, state_->alignment);
  }

  std::unique_ptr<platform::RecordingFile> open(const char* path) override {
    std::lock_guard<std::mutex> hold(state_->lock);
    if (!state_->files.count(path)) return nullptr;
    return std::make_unique<MemoryFile>(state_, path, 1);
  }

  platform::RecordingVolume volume(const char*) override {
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->volume;
  }

  bool freeBytes(const char*, uint64_t& bytes) override {
    std::lock_guard<std::mutex> hold(state_->lock);
    uint64_t used = state_->usedLocked();
    bytes = state_->capacity > used ? state_->capacity - used : 0;
    if (state_->freeSpaceLate && bytes >= lateRoom) bytes = ~0ull >> 1;
    return true;
  }

 private:
  std::shared_ptr<DiskState> state_;
};

}  // namespace fake

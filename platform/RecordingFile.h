// A recording's files as the recorder writes and reads them: positioned writes straight to the disk where
// the volume allows (no copy through the system's cache, each write on the disk when it returns), reads of
// files that may still be growing, and what the recorder must know of a volume: the largest file its file
// system holds, its sector size and its free space. An interface, so that tests can put a disk in its place
// that fails, is slow or is FAT32; systemRecordingDisk() is the real one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// FAT12/16/32 keep a file's size in 32 bits.
constexpr uint64_t fatLargestFile = 0xFFFFFFFFull;

struct RecordingVolume {
  uint64_t largestFile = 0;  // the most bytes one file may hold; 0 when the file system sets no limit
  uint32_t sectorSize = 512;
  bool fat = false;          // FAT12, FAT16 or FAT32
};

// One piece of a gathered write.
struct WriteSpan {
  const void* data;
  size_t size;
};

class RecordingFile {
 public:
  virtual ~RecordingFile() = default;
  // What every write and read must keep: its offset, its size and its buffer's address are multiples of
  // it. The sector size for a file written past the system's cache, 1 otherwise.
  virtual uint32_t alignment() const = 0;
  // The whole of data at offset, or false (a full disk, a write error); after a false, the bytes from
  // offset on are unknown.
  virtual bool write(uint64_t offset, const void* data, size_t size) = 0;
  // The spans one after the other from offset, each keeping the alignment; the same as a write of each.
  virtual bool write(uint64_t offset, const WriteSpan* spans, size_t count) {
    for (size_t i = 0; i < count; offset += spans[i].size, ++i)
      if (!write(offset, spans[i].data, spans[i].size)) return false;
    return true;
  }
  // Up to size bytes from offset; fewer at the end of the file, 0 on an error.
  virtual size_t read(uint64_t offset, void* data, size_t size) = 0;
  virtual uint64_t size() = 0;
  // What was written is on the disk.
  virtual bool flush() = 0;
  // Sets the file's end; any size, whatever the alignment.
  virtual bool truncate(uint64_t size) = 0;
};

class RecordingDisk {
 public:
  virtual ~RecordingDisk() = default;
  // A new file, or the file emptied, for writing and reading; others may read it while it is written.
  // Unbuffered and written through where the volume allows. Null when it cannot be made.
  virtual std::unique_ptr<RecordingFile> create(const char* path) = 0;
  // An existing file for reading (alignment 1), shared with a writer that may still be writing it.
  virtual std::unique_ptr<RecordingFile> open(const char* path) = 0;
  // The volume that holds path (a file that need not exist yet).
  virtual RecordingVolume volume(const char* path) = 0;
  // Free bytes the calling user may still write on the volume that holds path; false when unknown.
  virtual bool freeBytes(const char* path, uint64_t& bytes) = 0;
};

std::unique_ptr<RecordingDisk> systemRecordingDisk();

}  // namespace platform

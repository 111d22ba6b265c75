#include "platform/RecordingFile.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

// O_DIRECT wants the device's logical block size; no device here has one above this.
constexpr uint32_t directAlignment = 4096;
constexpr long msdosMagic = 0x4d44;  // statfs' f_type of FAT12/16/32

class PosixRecordingFile : public RecordingFile {
 public:
  PosixRecordingFile(int fd, uint32_t alignment) : fd_(fd), alignment_(alignment) {}
  ~PosixRecordingFile() override { close(fd_); }

  uint32_t alignment() const override { return alignment_; }

  bool write(uint64_t offset, const void* data, size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      ssize_t n = pwrite(fd_, bytes, size, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes += n;
      offset += static_cast<uint64_t>(n);
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  using RecordingFile::write;

  // One pwritev for up to maxSpans spans; a short write goes on from where it stopped.
  bool write(uint64_t offset, const WriteSpan* spans, size_t count) override {
    iovec pieces[maxSpans];
    while (count > 0) {
      const size_t now = count < maxSpans ? count : maxSpans;
      size_t total = 0;
      for (size_t i = 0; i < now; ++i) {
        pieces[i] = {const_cast<void*>(spans[i].data), spans[i].size};
        total += spans[i].size;
      }
      ssize_t n = pwritev(fd_, pieces, static_cast<int>(now), static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      if (static_cast<size_t>(n) < total) return finishShort(offset, spans, now, static_cast<size_t>(n)) &&
                                               (count == now || write(offset + total, spans + now, count - now));
      offset += total;
      spans += now;
      count -= now;
    }
    return true;
  }

  size_t read(uint64_t offset, void* data, size_t size) override {
    char* bytes = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
      ssize_t n = pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return 0;
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  }

  uint64_t size() override {
    off_t end = lseek(fd_, 0, SEEK_END);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
  }

  bool flush() override { return fdatasync(fd_) == 0; }

  bool truncate(uint64_t size) override { return ftruncate(fd_, static_cast<off_t>(size)) == 0; }

 private:
  static constexpr size_t maxSpans = 64;

  // The rest of a gathered write the system took only part of, span by span.
  bool finishShort(uint64_t offset, const WriteSpan* spans, size_t count, size_t done) {
    for (size_t i = 0; i < count; offset += spans[i].size, ++i) {
      if (done >= spans[i].size) {
        done -= spans[i].size;
        continue;
      }
      if (!write(offset + done, static_cast<const char*>(spans[i].data) + done, spans[i].size - done)) return false;
      done = 0;
    }
    return true;
  }

  int fd_;
  uint32_t alignment_;
};

// The folder of path, where a file that does not exist yet will be.
std::string folderOf(const char* path) {
  std::string folder = path;
  size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  folder.erase(slash);
  return folder;
}

class PosixRecordingDisk : public RecordingDisk {
 public:
  std::unique_ptr<RecordingFile> create(const char* path) override {
    constexpr int flags = O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC;
    // Some file systems (tmpfs) refuse O_DIRECT; the file is written through the cache there.
    int fd = ::open(path, flags | O_DIRECT, 0644);
    if (fd >= 0) return std::make_unique<PosixRecordingFile>(fd, directAlignment);
    fd = ::open(path, flags, 0644);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixRecordingFile>(fd, 1);
  }

  std::unique_ptr<RecordingFile> open(const char* path) override {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixRecordingFile>(fd, 1);
  }

  RecordingVolume volume(const char* path) override {
    RecordingVolume volume;
    volume.sectorSize = directAlignment;
    struct statfs facts;
    if (statfs(folderOf(path).c_str(), &facts) == 0 && facts.f_type == msdosMagic) {
      volume.fat = true;
      volume.largestFile = fatLargestFile;
    }
    return volume;
  }

  bool freeBytes(const char* path, uint64_t& bytes) override {
    struct statvfs facts;
    if (statvfs(folderOf(path).c_str(), &facts) != 0) return false;
    bytes = static_cast<uint64_t>(facts.f_bavail) * facts.f_frsize;
    return true;
  }
};

}  // namespace

std::unique_ptr<RecordingDisk> systemRecordingDisk() { return std::make_unique<PosixRecordingDisk>(); }

}  // namespace platform

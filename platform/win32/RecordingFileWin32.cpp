/*
 * Implements recording files and disk queries on Win32. Win32RecordingDisk asks the volume for its
 * sector size and creates a file that bypasses the system's cache where that size allows, or an
 * ordinary one otherwise; the alignment handed to Win32RecordingFile tells callers which they got.
 * Transfers carry their own offset, so no method relies on a current file position. The file
 * object owns its handle.
 */
#include "platform/RecordingFile.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/OwnedHandles.h"

namespace platform {

namespace {

// No single WriteFile or ReadFile is asked for more than this: the calls count in 32 bits.
constexpr size_t largestTransfer = 64u << 20;
// Sector sizes the recorder's 4 KiB layout keeps aligned; on any other the file goes through the cache.
constexpr uint32_t largestUnbufferedSector = 4096;

// Splits a 64-bit offset into the two halves Win32 takes: 5 GiB is 0x140000000, so OffsetHigh is 1
// and Offset is 0x40000000.
OVERLAPPED at(uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

class Win32RecordingFile : public RecordingFile {
 public:
  Win32RecordingFile(HANDLE file, uint32_t alignment) : file_(file), alignment_(alignment) {}

  uint32_t alignment() const override { return alignment_; }

  using RecordingFile::write;

  // When alignment() is above 1, the offset, the size and the address of data must be multiples of
  // it. Cutting into 64 MiB parts keeps that, since the part size is a multiple of 4096. A failure
  // can leave earlier parts written.
  bool write(uint64_t offset, const void* data, size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      DWORD part = static_cast<DWORD>(size < largestTransfer ? size : largestTransfer);
      OVERLAPPED position = at(offset);
      DWORD written = 0;
      if (!WriteFile(file_.get(), bytes, part, &written, &position) || written != part) return false;
      bytes += part;
      offset += part;
      size -= part;
    }
    return true;
  }

  // A count below size means the file ended there. A read error gives 0, even when earlier parts
  // had arrived.
  size_t read(uint64_t offset, void* data, size_t size) override {
    char* bytes = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
      size_t left = size - done;
      DWORD part = static_cast<DWORD>(left < largestTransfer ? left : largestTransfer);
      OVERLAPPED position = at(offset + done);
      DWORD got = 0;
      // With an explicit offset, a read that starts at the end of the file fails with
      // ERROR_HANDLE_EOF instead of succeeding with zero bytes, so that error still returns what
      // was read.
      if (!ReadFile(file_.get(), bytes + done, part, &got, &position))
        return GetLastError() == ERROR_HANDLE_EOF ? done : 0;
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  uint64_t size() override {
    LARGE_INTEGER size;
    return GetFileSizeEx(file_.get(), &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
  }

  bool flush() override { return FlushFileBuffers(file_.get()) != 0; }

  bool truncate(uint64_t size) override {
    FILE_END_OF_FILE_INFO end;
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return SetFileInformationByHandle(file_.get(), FileEndOfFileInfo, &end, sizeof end) != 0;
  }

 private:
  win::KernelHandle file_;
  uint32_t alignment_;
};

// The root of the volume that holds path ("C:\", "\\server\share\", a mount point), or empty.
std::string volumeRoot(const char* path) {
  char root[MAX_PATH];
  if (!GetVolumePathNameA(path, root, MAX_PATH)) return std::string();
  return root;
}

// The folder that holds path, for the free-space query: the file itself may not exist yet.
std::string folderOf(const char* path) {
  std::string folder = path;
  // Either separator counts, and the last one stays: "rec\a.avi" gives "rec\", and a bare "a.avi"
  // gives the current folder.
  size_t slash = folder.find_last_of("\\/");
  if (slash == std::string::npos) return ".\\";
  folder.erase(slash + 1);
  return folder;
}

// Returns 0 when the root is empty or the query fails, which callers take as an unknown sector
// size.
uint32_t sectorSizeOf(const std::string& root) {
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
  if (root.empty() || !GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
    return 0;
  return bytesPerSector;
}

bool unbufferedSector(uint32_t sector) {
  // A power of two shares no bit with the number below it: 512 & 511 is 0, but 520 & 519 is 512.
  // Zero would pass that test, so it is ruled out first.
  return sector != 0 && sector <= largestUnbufferedSector && (sector & (sector - 1)) == 0;
}

class Win32RecordingDisk : public RecordingDisk {
 public:
  std::unique_ptr<RecordingFile> create(const char* path) override {
    constexpr DWORD access = GENERIC_READ | GENERIC_WRITE;
    constexpr DWORD sharing = FILE_SHARE_READ;
    const uint32_t sector = sectorSizeOf(volumeRoot(path));
    if (unbufferedSector(sector)) {
      HANDLE file = CreateFileA(path, access, sharing, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_NO_BUFFERING | FILE_FLAG_WRITE_THROUGH, nullptr);
      // If the unbuffered open fails, control falls through to the cached open below, whose
      // alignment of 1 puts no demand on the caller.
      if (file != INVALID_HANDLE_VALUE) return std::make_unique<Win32RecordingFile>(file, sector);
    }
    HANDLE file = CreateFileA(path, access, sharing, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32RecordingFile>(file, 1);
  }

  std::unique_ptr<RecordingFile> open(const char* path) override {
    // Sharing for writing is needed to open a recording still in progress, because the handle from
    // create() holds write access.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32RecordingFile>(file, 1);
  }

  RecordingVolume volume(const char* path) override {
    RecordingVolume volume;
    const std::string root = volumeRoot(path);
    // An unknown sector size leaves the value RecordingVolume starts with.
    if (uint32_t sector = sectorSizeOf(root)) volume.sectorSize = sector;
    char fileSystem[MAX_PATH + 1] = "";
    if (!root.empty() &&
        GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem, sizeof fileSystem) &&
        strncmp(fileSystem, "FAT", 3) == 0) {
      volume.fat = true;
      volume.largestFile = fatLargestFile;
    }
    return volume;
  }

  bool freeBytes(const char* path, uint64_t& bytes) override {
    ULARGE_INTEGER available, total, totalFree;
    if (!GetDiskFreeSpaceExA(folderOf(path).c_str(), &available, &total, &totalFree)) return false;
    // The bytes this user may take, which a disk quota can make smaller than the volume's free
    // space.
    bytes = available.QuadPart;
    return true;
  }
};

}  // namespace

std::unique_ptr<RecordingDisk> systemRecordingDisk() { return std::make_unique<Win32RecordingDisk>(); }

}  // namespace platform

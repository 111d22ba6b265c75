#include "virtualcard/capture/CaptureDisk.h"

#include <windows.h>

namespace vcap {

namespace {
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash + 1);
}
}  // namespace

bool freeBytesFor(const std::string& path, uint64_t& freeBytes) {
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExA(folderOf(path).c_str(), &available, nullptr, nullptr)) return false;
  freeBytes = available.QuadPart;
  return true;
}

bool fileSize(const std::string& path, uint64_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  return true;
}

bool allocateFile(const std::string& path, uint64_t bytes) {
  bool existed = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size, end;
  end.QuadPart = static_cast<LONGLONG>(bytes);
  // An existing file is only ever lengthened: what it holds stays until a recording replaces it.
  bool ok = GetFileSizeEx(file, &size) &&
            (size.QuadPart >= end.QuadPart || (SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file)));
  CloseHandle(file);
  // A file made only to be set aside is not left behind when the space was not there.
  if (!ok && !existed) DeleteFileA(path.c_str());
  return ok;
}

}  // namespace vcap

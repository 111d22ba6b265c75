#include "virtualcard/capture/MessageRecord.h"

#include <mutex>

#include <windows.h>

namespace vcap {

namespace {
std::mutex recordLock;  // lines from the driver's threads and exports never interleave
}

void MessageRecord::write(const std::string& line) const {
  if (path_.empty()) return;
  std::string text = line + "\n";
  std::lock_guard<std::mutex> hold(recordLock);
  HANDLE file = CreateFileA(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace vcap

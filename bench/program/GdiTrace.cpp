#include "bench/program/GdiTrace.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace bench {

namespace {

constexpr DWORD tailBytes = 64 * 1024;  // the end of the log holds many trace lines
constexpr char handleLimit[] = "/65536";

std::string logTail(const char* logPath) {
  HANDLE file = CreateFileA(logPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  LARGE_INTEGER start{};
  start.QuadPart = size.QuadPart > tailBytes ? size.QuadPart - tailBytes : 0;
  SetFilePointerEx(file, start, nullptr, FILE_BEGIN);
  std::string text(tailBytes, '\0');
  DWORD read = 0;
  ReadFile(file, &text[0], tailBytes, &read, nullptr);
  CloseHandle(file);
  text.resize(read);
  return text;
}

}  // namespace

int liveGdiObjects(const char* logPath) {
  const std::string text = logTail(logPath);
  for (size_t end = text.rfind(handleLimit); end != std::string::npos && end > 0;
       end = text.rfind(handleLimit, end - 1)) {
    const size_t line = text.rfind('\n', end);
    if (text.find("_gdi_handle ", line == std::string::npos ? 0 : line) > end) continue;
    const size_t number = text.find_last_of(' ', end);
    if (number != std::string::npos) return atoi(text.c_str() + number + 1);
  }
  return -1;
}

}  // namespace bench

#include "base/win32/ConsoleText.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/OwnedHandles.h"

namespace {

bool writeAll(HANDLE to, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 20));
    if (!WriteFile(to, text.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// A handle that leads somewhere: a file, a pipe or a console.
bool redirected(HANDLE handle) {
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Both streams show on the console's screen buffer.
bool writeToParentConsole(const std::string& text) {
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  win::KernelHandle console(CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
  const bool written = console && writeAll(console.get(), text);
  console.reset();
  FreeConsole();
  return written;
}

}  // namespace

bool writeToConsole(const std::string& text, ConsoleStream stream) {
  if (text.empty()) return true;
  HANDLE standard = GetStdHandle(stream == ConsoleStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (redirected(standard)) return writeAll(standard, text);
  return writeToParentConsole(text);
}

/*
 * Puts the platform functions on Win32 calls: library loading, clocks, drive queries and
 * whole-file reading, replacing and deleting. Most are a single call. replaceFile has an order to
 * keep: it writes and flushes a temporary file from createTemporary, closes it, then renames it
 * over the target, so a failed write leaves the old contents in place. The only state held between
 * calls is the counter behind the temporary names.
 */
#include "platform/Platform.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>

#include "platform/win32/OwnedHandles.h"

namespace platform {

unsigned setErrorMode(unsigned mode) { return SetErrorMode(mode); }

// Only the program's folder and the system folders: a DLL planted in the current directory is never used.
Library loadLibrary(const char* name) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // GetModuleFileNameA gives 0 on failure and the buffer size when the path was cut, so either
  // case goes straight to the system folder.
  if (length > 0 && length < MAX_PATH) {
    char* slash = strrchr(path, '\\');
    // The 1 counts the backslash that stays, and the strict comparison leaves room for the
    // terminating zero.
    if (slash && (slash - path) + 1 + strlen(name) < MAX_PATH) {
      strcpy(slash + 1, name);
      if (HMODULE module = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) return module;
    }
  }
  return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* librarySymbol(Library library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void freeLibrary(Library library) { FreeLibrary(static_cast<HMODULE>(library)); }

// Wraps to zero after 2^32 milliseconds, about 49.7 days; an unsigned difference of two readings
// stays right across one wrap.
uint32_t milliseconds() { return timeGetTime(); }
uint32_t tickCount() { return GetTickCount(); }
void yield() { Sleep(0); }
void sleep(uint32_t milliseconds) { Sleep(milliseconds); }

LocalTime localTime() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

DriveType driveType(const char* root) { return static_cast<DriveType>(GetDriveTypeA(root)); }

bool diskFreeBytes(const char* root, uint64_t& freeBytes) {
  ULARGE_INTEGER available, total, totalFree;
  if (!GetDiskFreeSpaceExA(root, &available, &total, &totalFree)) return false;
  freeBytes = totalFree.QuadPart;
  return true;
}

bool deleteFile(const char* path) { return DeleteFileA(path) != 0; }

ReadResult readWholeFile(const char* path, std::string& contents) {
  win::KernelHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::missing : ReadResult::failed;
  }
  // Cleared only once the file is open: a missing file leaves the caller's string untouched, while
  // a failed read leaves the bytes read before the failure.
  contents.clear();
  char chunk[65536];
  DWORD got = 0;
  bool ok = true;
  // A successful read of zero bytes is the end of the file; a failed one ends the loop with ok
  // false.
  while ((ok = ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) != 0) && got > 0)
    contents.append(chunk, got);
  return ok ? ReadResult::read : ReadResult::failed;
}

bool readFile(const char* path, std::string& contents) { return readWholeFile(path, contents) == ReadResult::read; }

bool isReadOnly(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

namespace {

constexpr int temporaryAttempts = 100;

// A temporary file beside path that did not exist before, open for writing; invalid when none can be made.
HANDLE createTemporary(const char* path, std::string& temporary) {
  static LONG counter = 0;
  for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
    char suffix[48];
    snprintf(suffix, sizeof suffix, ".~%lx-%lx.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
             static_cast<unsigned long>(InterlockedIncrement(&counter)));
    temporary = std::string(path) + suffix;
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name already taken is worth another try with the next counter value; other errors,
    // such as a missing folder, would recur.
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool replaceFile(const char* path, const std::string& contents) {
  std::string temporary;
  win::KernelHandle file(createTemporary(path, temporary));
  if (!file) return false;
  DWORD written = 0;
  bool ok = WriteFile(file.get(), contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
            written == contents.size() && FlushFileBuffers(file.get());
  file.reset();  // closed before the rename, which a file still open would block
  if (ok) ok = MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileA(temporary.c_str());
  return ok;
}

void debugOutput(const char* text) { OutputDebugStringA(text); }

}  // namespace platform

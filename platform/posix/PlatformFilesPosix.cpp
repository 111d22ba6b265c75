#include "platform/Platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

unsigned setErrorMode(unsigned) { return 0; }

namespace {

std::string executableDir() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  path[length] = '\0';
  char* slash = strrchr(path, '/');
  if (slash) *slash = '\0';
  return path;
}

// "HWIODRV.DLL" becomes "HWIODRV.so".
std::string sharedObjectName(const char* name) {
  std::string file = name;
  size_t dot = file.rfind('.');
  if (dot != std::string::npos && strcasecmp(file.c_str() + dot, ".dll") == 0) file.erase(dot);
  return file + ".so";
}

}  // namespace

Library loadLibrary(const char* name) {
  const char* dir = getenv("ZELO_LIBRARY_DIR");
  std::string path = (dir ? std::string(dir) : executableDir()) + "/" + sharedObjectName(name);
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* librarySymbol(Library library, const char* name) { return dlsym(library, name); }

void freeLibrary(Library library) { dlclose(library); }

bool deleteFile(const char* path) { return unlink(path) == 0; }

ReadResult readWholeFile(const char* path, std::string& contents) {
  FILE* file = fopen(path, "rb");
  if (!file) return errno == ENOENT || errno == ENOTDIR ? ReadResult::missing : ReadResult::failed;
  contents.clear();
  char chunk[65536];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, got);
  bool ok = !ferror(file);
  fclose(file);
  return ok ? ReadResult::read : ReadResult::failed;
}

bool readFile(const char* path, std::string& contents) { return readWholeFile(path, contents) == ReadResult::read; }

bool isReadOnly(const char* path) {
  struct stat status;
  return stat(path, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0222) == 0;
}

namespace {

constexpr int temporaryAttempts = 100;

// A temporary file beside path that did not exist before, open for writing; -1 when none can be made.
int createTemporary(const char* path, std::string& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
    char suffix[48];
    snprintf(suffix, sizeof suffix, ".~%x-%x.tmp", static_cast<unsigned>(getpid()), counter++);
    temporary = std::string(path) + suffix;
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool replaceFile(const char* path, const std::string& contents) {
  std::string temporary;
  int fd = createTemporary(path, temporary);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < contents.size()) {
    ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temporary.c_str(), path) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

void debugOutput(const char* text) { fputs(text, stderr); }

}  // namespace platform

#include "platform/Platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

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

bool readFile(const char* path, std::string& contents) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  contents.clear();
  char chunk[65536];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, got);
  bool ok = !ferror(file);
  fclose(file);
  return ok;
}

bool replaceFile(const char* path, const std::string& contents) {
  std::string temporary = std::string(path) + ".new";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

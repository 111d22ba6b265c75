/*
 * Keeps the driver DLL's instance and finds its folder from it. setDriverModule must come first:
 * with a null instance GetModuleFileName gives the path of the running program instead.
 */
#include "virtualcard/capture/DriverModule.h"

namespace vcap {

namespace {
HINSTANCE moduleInstance = nullptr;
}

void setDriverModule(HINSTANCE instance) { moduleInstance = instance; }

HINSTANCE driverModule() { return moduleInstance; }

std::string driverFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(moduleInstance, path, sizeof path);
  // A result as long as the buffer means a cut path, so the current folder is used.
  if (n == 0 || n >= sizeof path) return ".";
  std::string folder(path, n);
  size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? "." : folder.substr(0, slash);
}

}  // namespace vcap

#include <dlfcn.h>

#include "virtualcard/hwiodrv/Module.h"

namespace vc {

std::string moduleFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&moduleFolder), &info) || !info.dli_fname) return ".";
  std::string path = info.dli_fname;
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

uint32_t errorModeAtLoad() { return 0; }

}  // namespace vc

// What the library knows of itself as a loaded module: the folder it was loaded from (its configuration
// file and a relative log path are taken from there) and the process error mode at the moment it was
// loaded, which tells the loading tests whether the program asked for no error box around the load.
#pragma once

#include <cstdint>
#include <string>

namespace vc {
std::string moduleFolder();
uint32_t errorModeAtLoad();  // 0 off Windows
}

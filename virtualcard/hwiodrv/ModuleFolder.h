// The folder the virtual card's library was loaded from: its configuration file and a relative log
// path are taken from there.
#pragma once

#include <string>

namespace vc {
std::string moduleFolder();
}

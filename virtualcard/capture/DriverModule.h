// The driver DLL's own module: its instance (for the window class and the dialogs) and its folder, where
// the virtual card's configuration file lies.
#pragma once

#include <string>

#include <windows.h>

namespace vcap {

void setDriverModule(HINSTANCE instance);
HINSTANCE driverModule();
std::string driverFolder();

}  // namespace vcap

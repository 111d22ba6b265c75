// The capture window's class: registered once per process with the driver's module, one CaptureSession
// per window from creation to destruction.
#pragma once

#include <windows.h>

#include "virtualcard/capture/DriverConfig.h"

namespace vcap {

constexpr const char* captureWindowClass = "ClsCapWin";

// When the driver is unloaded before the process ends: the class must not outlive its procedure.
void unregisterCaptureWindowClass();

HWND createCaptureWindow(const char* name, DWORD style, int x, int y, int width, int height, HWND parent, int id,
                         const DriverConfig& config);

}  // namespace vcap

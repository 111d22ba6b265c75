// The bare Win32 program whose start is the benchmark's baseline: one popup window at the corner where
// Zelo opens, filled with one colour by its class brush, and a message loop until it is closed.
#pragma once

#include <windows.h>

namespace bench {

constexpr COLORREF baselineColour = RGB(32, 192, 96);

int runBaselineWindow(HINSTANCE instance);

}  // namespace bench

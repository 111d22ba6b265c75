// Finds the window the options name: a top-level window of the desktop by handle, class, title and
// process; inside it a property sheet page by position; inside that a control by id and/or class.
#pragma once

#include "tests/e2e/probe/ProbeOptions.h"

#include <windows.h>

#include <string>
#include <vector>

// Every top-level window of this thread's desktop, in z-order, hidden ones included.
std::vector<HWND> topLevelWindows();
// Every descendant of window, in z-order, depth first.
std::vector<HWND> descendants(HWND window);
// The window the options name now, or nullptr with what was not found in error.
HWND findWindow(const ProbeOptions& options, std::wstring& error);
// Moves this thread to the named desktop, before it owns any window.
bool useDesktop(const std::wstring& name, std::wstring& error);

// Carrying work over to the interface thread: the courier window that worker threads send their work to.
#pragma once

#include <functional>

#include <windows.h>

// Creates the interface thread's courier window; call once on the interface thread before any worker.
void createInterfaceCourier(HINSTANCE instance);
// Runs work on the interface thread and returns when it is done there. Called on the interface thread
// itself (or before the courier exists), it runs the work at once.
void runOnInterfaceThread(const std::function<void()>& work);

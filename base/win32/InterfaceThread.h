// Carrying work over to the interface thread: the courier window that worker threads send their work to.
#pragma once

#include <functional>

#include <windows.h>

// Creates the interface thread's courier window; call once on the interface thread before any worker.
// False when the window could not be made: work from other threads then has no way to the interface.
bool createInterfaceCourier(HINSTANCE instance);
// Destroys the courier; work sent afterwards runs at once on the thread that sends it.
void destroyInterfaceCourier();
// Runs work on the interface thread and returns when it is done there. Called on the interface thread
// itself (or before the courier exists), it runs the work at once.
void runOnInterfaceThread(const std::function<void()>& work);
// Queues work for the interface thread and returns at once; it runs there in the order it was posted,
// after the message being handled. Without a courier it runs at once.
void postToInterfaceThread(std::function<void()> work);
// Whether the caller is the interface thread (true before the courier exists).
bool onInterfaceThread();

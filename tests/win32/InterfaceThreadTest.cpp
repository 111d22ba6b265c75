#include "base/win32/InterfaceThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Work handed over from a worker runs on the thread that made the courier, while the worker waits.
TEST(InterfaceThread, WorkerCallsRunOnTheInterfaceThread) {
  createInterfaceCourier(GetModuleHandleA(nullptr));
  DWORD interfaceId = GetCurrentThreadId();
  DWORD ranOn = 0;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    runOnInterfaceThread([&] { ranOn = GetCurrentThreadId(); });
    done = true;
  });
  MSG message;
  while (!done) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    else MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  worker.join();
  EXPECT_EQ(ranOn, interfaceId);
}

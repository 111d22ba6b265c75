#include "platform/Platform.h"

#include <sched.h>
#include <time.h>

namespace platform {

namespace {
uint32_t monotonicMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}
}  // namespace

uint32_t milliseconds() { return monotonicMilliseconds(); }
uint32_t tickCount() { return monotonicMilliseconds(); }
void yield() { sched_yield(); }

void sleep(uint32_t milliseconds) {
  timespec pause{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  nanosleep(&pause, nullptr);
}

LocalTime localTime() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  localtime_r(&now.tv_sec, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_wday, local.tm_mday,
          local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 1000000)};
}

// There are no drive letters here.
DriveType driveType(const char*) { return driveNoRootDir; }
bool diskFreeBytes(const char*, uint64_t&) { return false; }

}  // namespace platform

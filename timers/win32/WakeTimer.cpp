#include "timers/win32/WakeTimer.h"

#include <windows.h>

#include "platform/win32/OwnedHandles.h"

namespace timers {

namespace {

win::KernelHandle wake;

// A local wall-clock time as the UTC the waitable timer counts in, with the summer time of that date.
bool utcFromLocal(uint64_t local, FILETIME& utc) {
  FILETIME localTime{static_cast<DWORD>(local), static_cast<DWORD>(local >> 32)};
  SYSTEMTIME localFields, utcFields;
  return FileTimeToSystemTime(&localTime, &localFields) &&
         TzSpecificLocalTimeToSystemTime(nullptr, &localFields, &utcFields) &&
         SystemTimeToFileTime(&utcFields, &utc);
}

}  // namespace

bool armWake(std::optional<uint64_t> localStart) {
  if (!localStart) {
    if (wake) CancelWaitableTimer(wake.get());
    return true;
  }
  if (!wake) wake.reset(CreateWaitableTimerA(nullptr, TRUE, nullptr));
  if (!wake) return false;
  const uint64_t at = *localStart > wakeAheadTicks ? *localStart - wakeAheadTicks : *localStart;
  FILETIME utc;
  if (!utcFromLocal(at, utc)) return false;
  LARGE_INTEGER due;  // positive: an absolute time
  due.LowPart = utc.dwLowDateTime;
  due.HighPart = static_cast<LONG>(utc.dwHighDateTime);
  return SetWaitableTimer(wake.get(), &due, 0, nullptr, nullptr, TRUE) != 0;
}

void releaseWake() {
  if (wake) CancelWaitableTimer(wake.get());
  wake.reset();
}

}  // namespace timers

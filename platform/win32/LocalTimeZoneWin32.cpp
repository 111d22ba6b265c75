#include "platform/LocalTimeZone.h"

#include <windows.h>

namespace platform {

namespace {

FILETIME fileTime(uint64_t count) {
  FILETIME t;
  t.dwLowDateTime = static_cast<DWORD>(count);
  t.dwHighDateTime = static_cast<DWORD>(count >> 32);
  return t;
}

}  // namespace

// SystemTimeToTzSpecificLocalTime applies the summer time rules of the date converted, where
// FileTimeToLocalFileTime would apply today's offset to every date.
uint64_t localFromUtc(uint64_t utcFileTime) {
  FILETIME utc = fileTime(utcFileTime), local;
  SYSTEMTIME utcTime, localTime;
  if (!FileTimeToSystemTime(&utc, &utcTime) || !SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &localTime) ||
      !SystemTimeToFileTime(&localTime, &local))
    return utcFileTime;
  return (static_cast<uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
}

}  // namespace platform

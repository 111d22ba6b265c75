#include "platform/LocalTimeZone.h"

#include <time.h>

namespace platform {

namespace {

constexpr uint64_t ticksPerSecond = 10000000ull;
constexpr uint64_t unixEpoch = 116444736000000000ull;  // 1970-01-01 as a file-time count

}  // namespace

uint64_t localFromUtc(uint64_t utcFileTime) {
  if (utcFileTime < unixEpoch) return utcFileTime;
  time_t seconds = static_cast<time_t>((utcFileTime - unixEpoch) / ticksPerSecond);
  tm local;
  if (!localtime_r(&seconds, &local)) return utcFileTime;
  return utcFileTime + static_cast<uint64_t>(static_cast<int64_t>(local.tm_gmtoff) * static_cast<int64_t>(ticksPerSecond));
}

}  // namespace platform

#include "capture/CaptureDrive.h"

#include "platform/Platform.h"

namespace capture {

namespace {

constexpr int candidateDrives = 4;  // C:, D:, E:, F:

struct DriveRoot {
  char text[4];
};

DriveRoot rootOf(int driveIndex) {
  return {{static_cast<char>('C' + driveIndex), ':', '\\', '\0'}};
}

}  // namespace

uint64_t diskFreeBytes(int driveIndex) {
  uint64_t freeBytes = 0;
  if (!platform::diskFreeBytes(rootOf(driveIndex).text, freeBytes)) return 0;
  return freeBytes;
}

int bestCaptureDrive() {
  int best = noCaptureDrive;
  uint64_t bestFree = 0;
  for (int i = 0; i < candidateDrives; ++i) {
    if (platform::driveType(rootOf(i).text) != platform::driveFixed) continue;
    uint64_t freeBytes = diskFreeBytes(i);
    if (freeBytes > bestFree) {
      bestFree = freeBytes;
      best = i;
    }
  }
  return best;
}

}  // namespace capture

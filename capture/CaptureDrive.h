// Free space on the capture drives C: to F:, by drive index (0 for C:).
#pragma once

#include <cstdint>

namespace capture {

constexpr int noCaptureDrive = -1;

// Total free bytes of the disk, not only the part left to the calling user; 0 when the query fails.
uint64_t diskFreeBytes(int driveIndex);
// The fixed drive among C: to F: with strictly the most free space, the earlier letter on a tie;
// noCaptureDrive when none is fixed or none has a free byte.
int bestCaptureDrive();

}  // namespace capture

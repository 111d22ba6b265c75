// Where an index into the channel list points after the list changed under it, so the current, previous
// and scheduled channels keep naming the channels they named.
#pragma once

#include <cstdint>

namespace channels {

// After entry removed was taken out of a list that now holds newCount entries: later entries move down
// one; the removed entry itself is followed by the entry that took its place, or the new last entry.
int32_t indexAfterRemoval(int32_t index, int32_t removed, int32_t newCount);
// After entries a and b were exchanged.
int32_t indexAfterSwap(int32_t index, int32_t a, int32_t b);

}  // namespace channels

#include "channels/IndexFollowing.h"

namespace channels {

int32_t indexAfterRemoval(int32_t index, int32_t removed, int32_t newCount) {
  if (index > removed) return index - 1;
  if (index == removed) return removed < newCount ? removed : newCount - 1;
  return index;
}

int32_t indexAfterSwap(int32_t index, int32_t a, int32_t b) {
  if (index == a) return b;
  if (index == b) return a;
  return index;
}

}  // namespace channels

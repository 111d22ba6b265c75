#include "channels/ChannelLevels.h"

#include <algorithm>
#include <limits>

namespace channels {

int32_t scaledLevel(int32_t level, int32_t percent) {
  const int64_t scaled = static_cast<int64_t>(percent) * level / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(scaled, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace channels

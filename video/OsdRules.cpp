#include "video/OsdRules.h"

namespace video {

FontSize osdFontSize(int32_t windowWidth, int32_t windowHeight) {
  return {static_cast<int32_t>(0.03 * windowHeight + 8), static_cast<int32_t>(0.01 * windowWidth + 4)};
}

}  // namespace video

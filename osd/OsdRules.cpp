#include "osd/OsdRules.h"

namespace osd {

FontSize fontSizeFor(int32_t windowWidth, int32_t windowHeight) {
  return {static_cast<int32_t>(0.03 * windowHeight + 8), static_cast<int32_t>(0.01 * windowWidth + 4)};
}

VisibleRows visibleRowsOf(int32_t windowTopInClient, int32_t windowHeight, int32_t clientHeight) {
  if (windowTopInClient >= 0) return {0, windowHeight};  // the window as a whole, as in the 4:3 picture
  const int32_t top = -windowTopInClient;
  const int32_t bottom = windowHeight < clientHeight + top ? windowHeight : clientHeight + top;
  return {top, bottom > top ? bottom - top : 0};
}

}  // namespace osd

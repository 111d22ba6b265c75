#include "capture/PictureShape.h"

namespace capture {

namespace {

constexpr int32_t aspectCount = 3;
const char* const names[aspectCount] = {"4:3", "16:9", "16:9 Zoom"};

}  // namespace

Aspect aspectFromSetting(int32_t value) {
  return value >= 0 && value < aspectCount ? static_cast<Aspect>(value) : Aspect::fourThree;
}

Aspect nextAspect(Aspect aspect) { return aspectFromSetting((static_cast<int32_t>(aspect) + 1) % aspectCount); }

const char* aspectName(Aspect aspect) { return names[static_cast<int32_t>(aspectFromSetting(static_cast<int32_t>(aspect)))]; }

bool windowIsWide(Aspect aspect) { return aspect != Aspect::fourThree; }

}  // namespace capture

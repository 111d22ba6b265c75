// The six video standards in the order of the TV page's standard box and of the "Standard" setting.
#pragma once

#include <cstdint>

struct VideoStandard {
  const char* name;
  uint32_t adelay;     // ADELAY: AGC gate delay for back-porch sampling
  uint32_t bdelay;     // BDELAY: burst gate delay for sub-carrier sampling
  uint32_t iformBits;  // IFORM XTSEL and FORMAT
};

constexpr int32_t videoStandardCount = 6;
extern const VideoStandard videoStandards[videoStandardCount];

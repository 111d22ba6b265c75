#include "card/VideoStandard.h"

namespace {
// XTSEL picks the crystal: 1 for the 28.64 MHz (NTSC-rate) one, 2 for the 35.47 MHz (PAL-rate) one.
constexpr uint32_t crystalNtsc = 1 << 3;
constexpr uint32_t crystalPal = 2 << 3;
constexpr uint32_t formatNtsc = 1, formatNtscJ = 2, formatPalBdghi = 3, formatPalM = 4, formatPalN = 5,
                   formatSecam = 6;
}  // namespace

const VideoStandard videoStandards[videoStandardCount] = {
    {"PAL BDGHI", 0x7F, 0x72, crystalPal | formatPalBdghi},
    {"SECAM", 0x7F, 0xA0, crystalPal | formatSecam},
    {"PAL M", 0x68, 0x5D, crystalNtsc | formatPalM},
    {"PAL N", 0x7F, 0x72, crystalPal | formatPalN},
    {"NTSC", 0x68, 0x5D, crystalNtsc | formatNtsc},
    {"NTSC J", 0x68, 0x5D, crystalNtsc | formatNtscJ},
};

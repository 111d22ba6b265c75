#include "card/TunerTable.h"

namespace {
constexpr uint16_t if38_9MHz = 623;   // 38.9375 MHz: the PAL and SECAM picture IF
constexpr uint16_t if45_75MHz = 732;  // 45.75 MHz: the NTSC picture IF
}  // namespace

// Row 2 carries the band limits of the PAL I row: its stored 14025 and 46325 were frequencies in 10 kHz
// (140.25 and 463.25 MHz) where step counts belong, which put its whole VHF and UHF range in one band.
const TunerSpec tunerSpecs[tunerSpecCount] = {
    {"NONE", 0x00, 0x0000, 0x0000, 0x0000, 0, 0, 0},
    {"Philips SECAM", tuner::addressPhilips, 0x8EA7, 0x8E97, 0x8E37, 2592, 7156, if38_9MHz},
    {"Philips SECAM (2)", tuner::addressPhilips, 0x8EA0, 0x8E90, 0x8E30, 2244, 7412, if38_9MHz},
    {"Philips PAL B/G", tuner::addressPhilips, 0x8EA0, 0x8E90, 0x8E30, 2592, 7156, if38_9MHz},
    {"Philips PAL I", tuner::addressPhilips, 0x8EA0, 0x8E90, 0x8E30, 2244, 7412, if38_9MHz},
    {"Philips NTSC", tuner::addressPhilips, 0x8EA0, 0x8E90, 0x8E30, 2516, 7220, if45_75MHz},
    {"Temic PAL B/G", tuner::addressTemic, 0x8E02, 0x8E04, 0x8E01, 2244, 7412, if38_9MHz},
    {"Temic PAL I", tuner::addressTemic, 0x8E02, 0x8E04, 0x8E01, 2720, 7200, if38_9MHz},
    {"Temic NTSC", tuner::addressTemic, 0x8E02, 0x8E04, 0x8E01, 2516, 7412, if45_75MHz},
    {"Temic NTSC (2)", tuner::addressTemic, 0x8EA0, 0x8E90, 0x8E30, 2516, 7412, if45_75MHz},
    {"Alps NTSC", tuner::addressTemic, 0x8E01, 0x8E02, 0x8E08, 2196, 6164, if45_75MHz},
    {"Alps PAL", tuner::addressTemic, 0x8E02, 0x8E02, 0x8E08, 2196, 6164, if45_75MHz},
};

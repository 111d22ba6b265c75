// The twelve tuner types in the order of the TV page's tuner box and of the "TunerType" setting. A band
// word is the tuner's control byte (high) and band byte (low); limits and the intermediate frequency are
// in tuner steps of 62.5 kHz.
#pragma once

#include <cstdint>

struct TunerSpec {
  const char* name;
  uint8_t address;  // I2C write address
  uint16_t bandWordLow;
  uint16_t bandWordMid;
  uint16_t bandWordHigh;
  uint16_t lowBandLimit;  // highest step count still in the low band
  uint16_t midBandLimit;  // highest step count still in the middle band
  uint16_t ifSteps;
};

constexpr int32_t tunerSpecCount = 12;
extern const TunerSpec tunerSpecs[tunerSpecCount];

namespace tuner {
constexpr uint8_t addressPhilips = 0xC0;
constexpr uint8_t addressTemic = 0xC2;
// Status byte at the read address.
constexpr uint32_t STATUS_FL = 0x40;   // oscillator locked
constexpr uint32_t STATUS_AFC = 0x07;  // fine-tuning position
constexpr uint32_t AFC_FAR_ABOVE = 0, AFC_ABOVE = 1, AFC_ON = 2, AFC_BELOW = 3, AFC_NO_STATION = 4;
}  // namespace tuner

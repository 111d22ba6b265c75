#include "virtualcard/capture/StationColours.h"

namespace vcap {

namespace {
constexpr int tableSize = sizeof stationColourTable / sizeof stationColourTable[0];
constexpr int shades = 4;

uint8_t shade(uint8_t value, int quarters) { return static_cast<uint8_t>(value * quarters / shades); }
}  // namespace

Rgb stationColour(int station) {
  if (station < 0) station = 0;
  Rgb base = stationColourTable[station % tableSize];
  int quarters = shades - (station / tableSize) % shades;
  return {shade(base.red, quarters), shade(base.green, quarters), shade(base.blue, quarters)};
}

}  // namespace vcap

// What the virtual card is set up as: the chips on the bus, its failure modes, the tuner and the stations
// on the air, and where its log goes. Read from the virtual card's configuration (Config.h):
//
//   [card]     devices = 878        chips on the PCI bus in bus order (848, 849, 878, 879), or "none"
//              map = ok             "fail": memoryMap refuses every window
//              log = hwiodrv.log    the event log; a relative path is taken beside the library; none if empty
//              ignore = none        "comp" or "c_sleep": the chip ignores writes to that bit (COMP of both
//                                   field controls, C_SLEEP of ADC), so a wrong S-Video set-up can be seen
//              hue = 0              the hue register's power-on value, 0 to 0xFF (a signed byte on the chip)
//   [tuner]    address = 0xC0       the write address the tuner answers (0xC0, 0xC2, ...), or "none"
//              if = 623             its intermediate frequency in 62.5 kHz steps
//              signal = on          "off": no signal anywhere, the lock bit never comes on
//   [stations] station = 17525, 440, Name    frequency in 10 kHz, sound tone in Hz, name; one line each.
//              Without any station line the card has a built-in set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "virtualcard/core/Config.h"

namespace vc {

struct Station {
  uint32_t frequency;  // 10 kHz units
  uint32_t toneHz;
  std::string name;
};

struct CardSettings {
  std::vector<uint32_t> devices;
  bool mapFails = false;
  std::string logPath;
  uint32_t ignoredComp = 0;    // COMP bits the field control registers keep whatever is written
  uint32_t ignoredCSleep = 0;  // C_SLEEP bits the ADC register keeps whatever is written
  uint32_t huePowerOn = 0;     // the hue register at power-on and after a reset
  bool tunerPresent = true;
  uint8_t tunerAddress = 0xC0;
  uint32_t tunerIfSteps = 623;
  bool signal = true;
  std::vector<Station> stations;

  // Unknown or malformed values fall back to the defaults; device ids other than the four are ignored.
  static CardSettings from(const Config& config);
};

constexpr size_t stationNameMax = 31;  // the picture record's name field holds 31 characters

}  // namespace vc

// The card's tuner as its I2C slave sees it: it takes divider and band bytes in either order, tunes to
// the divider less its own intermediate frequency, and answers a read with its status byte: the lock bit
// and the AFC position against the nearest station.
#pragma once

#include <cstdint>
#include <vector>

#include "virtualcard/core/CardSettings.h"
#include "virtualcard/core/I2cSlave.h"

namespace vc {

namespace tunerStatus {
constexpr uint8_t FL = 0x40;  // oscillator locked
constexpr uint8_t AFC_FAR_ABOVE = 0, AFC_ABOVE = 1, AFC_ON = 2, AFC_BELOW = 3, AFC_NO_STATION = 4;
}  // namespace tunerStatus

// Where the tuner sits against the nearest station.
struct Reception {
  int station = -1;   // index in the station table, -1 when none is within reach
  int offset = 0;     // tuner steps above (+) or below (-) the station
  int signal = 0;     // 0 (snow) to 100 (on the station)
};

class VirtualTuner : public I2cTarget {
 public:
  static constexpr int reach = 6;  // steps within which a station pulls the AFC

  explicit VirtualTuner(const CardSettings& settings);

  bool answers(uint8_t address) const override;
  void received(const std::vector<uint8_t>& bytes) override;
  uint8_t nextReadByte() override;

  void reset();
  uint32_t divider() const { return divider_; }
  uint32_t bandWord() const { return bandWord_; }
  // The frequency the tuner is on, 10 kHz units; 0 before the first divider.
  uint32_t frequency() const;
  Reception reception() const;
  uint8_t status() const;

 private:
  const CardSettings& settings_;
  uint32_t divider_ = 0;
  uint32_t bandWord_ = 0;
};

}  // namespace vc

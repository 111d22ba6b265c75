// The whole virtual card behind the hardware I/O library: the chips on the PCI bus, the one mapped
// register window, the I2C bus on register 0x110 with the tuner on it, and the log. Every operation
// takes the card's lock, so the library may be called from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "virtualcard/core/CardSettings.h"
#include "virtualcard/core/ChipRegisters.h"
#include "virtualcard/core/EventLog.h"
#include "virtualcard/core/I2cSlave.h"
#include "virtualcard/core/VirtualTuner.h"
#include "virtualcard/include/VirtualCardApi.h"
#include "virtualcard/include/VirtualCardTestApi.h"

namespace vc {

class VirtualCard {
 public:
  // Where the card sits on the bus: chip n's window is at basePhysical + n * baseSpacing.
  static constexpr uint32_t basePhysical = 0xE0000000;
  static constexpr uint32_t baseSpacing = 0x01000000;
  static constexpr uint32_t firstInterruptLine = 0x0B;

  // logFolder: where a relative log path is taken from.
  VirtualCard(const CardSettings& settings, std::string logFolder);

  // The five entry points of the hardware library.
  uint32_t pciGetHardwareResources(uint32_t vendor, uint32_t device, uint32_t* base, uint32_t* size,
                                   uint32_t* extra);
  uint32_t memoryMap(uint32_t base, uint32_t size);
  void memoryUnmap(uint32_t base, uint32_t size);
  uint32_t memoryRead(uint32_t offset);
  void memoryWrite(uint32_t offset, uint32_t value);

  // What the virtual capture driver and the tests read.
  void picture(VirtualCardPicture& picture);
  void state(VirtualCardState& state);
  uint32_t peekRegister(uint32_t offset);
  void pokeRegister(uint32_t offset, uint32_t value);

  // Power-on: nothing mapped, reset values, tuner untuned, bus idle, counts at 0. The log goes on.
  void reset();
  // New settings, then power-on; the log starts afresh.
  void reconfigure(const CardSettings& settings);
  void clearLog();

 private:
  void resetLocked();
  void openLog();
  ChipRegisters* chipAt(uint32_t base, uint32_t size);
  ChipRegisters* chipOf(uint32_t device);
  ChipRegisters* chipForTests();
  uint32_t baseOf(size_t index) const;
  uint32_t readLocked(uint32_t offset) const;
  uint32_t ignoredBits(uint32_t offset) const;
  void i2cMessage(const I2cMessage& message);
  void fillPicture(VirtualCardPicture& picture) const;

  std::mutex lock_;
  CardSettings settings_;
  std::string logFolder_;
  std::vector<ChipRegisters> chips_;
  ChipRegisters* mapped_ = nullptr;
  ChipRegisters* lastMapped_ = nullptr;
  VirtualTuner tuner_;
  I2cSlave bus_;
  EventLog log_;
  VirtualCardState counts_{};
};

}  // namespace vc

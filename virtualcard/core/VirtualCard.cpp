#include "virtualcard/core/VirtualCard.h"

#include <cstring>

namespace vc {

namespace {

constexpr uint32_t vendorBrooktree = 0x109E;
constexpr uint32_t found = 0;
constexpr uint32_t notFound = 1;
constexpr uint32_t badArguments = 2;

constexpr uint32_t IFORM = 0x004, BRIGHT = 0x028, E_CONTROL = 0x02C, CONTRAST_LO = 0x030, SAT_U_LO = 0x034,
                   SAT_V_LO = 0x038, HUE = 0x03C, ADC = 0x068, O_CONTROL = 0x0AC, I2C = 0x110;
constexpr uint32_t MUXSEL_SHIFT = 5, MUXSEL_MASK = 0x3;
constexpr uint32_t COMP = 0x40, CON_MSB = 0x04, SAT_U_MSB = 0x02, SAT_V_MSB = 0x01;
constexpr uint32_t C_SLEEP = 0x02;
constexpr uint32_t I2C_SCL = 0x02, I2C_SDA = 0x01;
constexpr int32_t ninthBit = 256;

bool isAbsolute(const std::string& path) {
  return !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
}

}  // namespace

VirtualCard::VirtualCard(const CardSettings& settings, std::string logFolder)
    : settings_(settings),
      logFolder_(std::move(logFolder)),
      tuner_(settings_),
      bus_(tuner_, [this](const I2cMessage& message) { i2cMessage(message); }) {
  openLog();
  resetLocked();
}

void VirtualCard::openLog() {
  const std::string& path = settings_.logPath;
  log_.open(path.empty() || isAbsolute(path) || logFolder_.empty() ? path : logFolder_ + "/" + path);
}

void VirtualCard::resetLocked() {
  chips_.clear();
  for (uint32_t device : settings_.devices) chips_.emplace_back(device, settings_.huePowerOn);
  mapped_ = lastMapped_ = nullptr;
  tuner_.reset();
  bus_.reset();
  counts_ = VirtualCardState{};
}

void VirtualCard::reset() {
  std::lock_guard<std::mutex> hold(lock_);
  resetLocked();
  log_.line("RESET");
}

void VirtualCard::reconfigure(const CardSettings& settings) {
  std::lock_guard<std::mutex> hold(lock_);
  settings_ = settings;
  openLog();
  resetLocked();
}

void VirtualCard::clearLog() {
  std::lock_guard<std::mutex> hold(lock_);
  log_.clear();
}

uint32_t VirtualCard::baseOf(size_t index) const {
  return basePhysical + static_cast<uint32_t>(index) * baseSpacing;
}

ChipRegisters* VirtualCard::chipOf(uint32_t device) {
  for (ChipRegisters& chip : chips_)
    if (chip.device() == device) return &chip;
  return nullptr;
}

ChipRegisters* VirtualCard::chipAt(uint32_t base, uint32_t size) {
  for (size_t i = 0; i < chips_.size(); ++i)
    if (baseOf(i) == base && size == ChipRegisters::windowSize) return &chips_[i];
  return nullptr;
}

uint32_t VirtualCard::pciGetHardwareResources(uint32_t vendor, uint32_t device, uint32_t* base, uint32_t* size,
                                              uint32_t* extra) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!base || !size || !extra) return badArguments;
  ChipRegisters* chip = vendor == vendorBrooktree ? chipOf(device) : nullptr;
  if (!chip) {
    log_.line("PCI %04X %04X absent", vendor, device);
    return notFound;
  }
  size_t index = static_cast<size_t>(chip - chips_.data());
  *base = baseOf(index);
  *size = ChipRegisters::windowSize;
  *extra = firstInterruptLine + static_cast<uint32_t>(index);
  log_.line("PCI %04X %04X found %08X %08X %08X", vendor, device, *base, *size, *extra);
  return found;
}

uint32_t VirtualCard::memoryMap(uint32_t base, uint32_t size) {
  std::lock_guard<std::mutex> hold(lock_);
  ++counts_.mapCalls;
  ChipRegisters* chip = settings_.mapFails ? nullptr : chipAt(base, size);
  log_.line("MAP %08X %08X %s", base, size, chip ? "ok" : "fail");
  if (!chip) return 0;
  mapped_ = lastMapped_ = chip;
  return base;
}

void VirtualCard::memoryUnmap(uint32_t base, uint32_t size) {
  std::lock_guard<std::mutex> hold(lock_);
  ++counts_.unmapCalls;
  counts_.lastUnmapBase = base;
  counts_.lastUnmapSize = size;
  log_.line("UNMAP %08X %08X", base, size);
  if (mapped_ && mapped_ == chipAt(base, size)) mapped_ = nullptr;
}

// The I2C register reads back the lines as the bus has them, the slave's pull on the data line included.
uint32_t VirtualCard::readLocked(uint32_t offset) const {
  uint32_t value = mapped_->read(offset);
  if (offset == I2C)
    value = (value & ~(I2C_SCL | I2C_SDA)) | (bus_.clockLine() ? I2C_SCL : 0) | (bus_.dataLine() ? I2C_SDA : 0);
  return value;
}

uint32_t VirtualCard::memoryRead(uint32_t offset) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!mapped_ || !ChipRegisters::holds(offset)) {
    ++counts_.droppedAccesses;
    log_.line("DROP R %03X", offset);
    return 0;
  }
  ++counts_.registerReads;
  uint32_t value = readLocked(offset);
  log_.line("R %03X %08X", offset, value);
  return value;
}

void VirtualCard::memoryWrite(uint32_t offset, uint32_t value) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!mapped_ || !ChipRegisters::holds(offset)) {
    ++counts_.droppedAccesses;
    log_.line("DROP W %03X %08X", offset, value);
    return;
  }
  ++counts_.registerWrites;
  log_.line("W %03X %08X", offset, value);
  uint32_t ignored = ignoredBits(offset);
  if (ignored) value = (value & ~ignored) | (mapped_->read(offset) & ignored);
  mapped_->write(offset, value);
  if (offset == I2C) bus_.masterDrives((value & I2C_SCL) != 0, (value & I2C_SDA) != 0);
}

// A bit the configuration says the chip ignores keeps its value whatever the program writes.
uint32_t VirtualCard::ignoredBits(uint32_t offset) const {
  if (offset == E_CONTROL || offset == O_CONTROL) return settings_.ignoredComp;
  if (offset == ADC) return settings_.ignoredCSleep;
  return 0;
}

void VirtualCard::i2cMessage(const I2cMessage& message) {
  ++counts_.i2cMessages;
  std::string text = message.text();
  log_.line("I2C%s%s", text.empty() ? "" : " ", text.c_str());
  bool tunerTookIt = message.bytes.size() > 1 && tuner_.answers(message.bytes[0].value) && !message.restarted &&
                     message.partialBits == 0;
  if (tunerTookIt && log_.enabled())
    log_.line("TUNER divider=%04X band=%04X frequency=%u station=%d", tuner_.divider(), tuner_.bandWord(),
              tuner_.frequency(), tuner_.reception().station);
}

void VirtualCard::fillPicture(VirtualCardPicture& p) const {
  const ChipRegisters* chip = mapped_ ? mapped_ : lastMapped_;
  ChipRegisters powerOn(0);
  if (!chip) chip = &powerOn;
  uint32_t control = chip->read(E_CONTROL);
  p.mapped = mapped_ ? 1 : 0;
  p.input = static_cast<int32_t>((chip->read(IFORM) >> MUXSEL_SHIFT) & MUXSEL_MASK);
  p.brightness = static_cast<int8_t>(chip->read(BRIGHT) & 0xFF);
  p.contrast = static_cast<int32_t>(chip->read(CONTRAST_LO)) + (control & CON_MSB ? ninthBit : 0);
  p.saturationU = static_cast<int32_t>(chip->read(SAT_U_LO)) + (control & SAT_U_MSB ? ninthBit : 0);
  p.saturationV = static_cast<int32_t>(chip->read(SAT_V_LO)) + (control & SAT_V_MSB ? ninthBit : 0);
  p.hue = static_cast<int8_t>(chip->read(HUE) & 0xFF);
  p.separateChroma = (control & COMP) && (chip->read(O_CONTROL) & COMP) ? 1 : 0;
  p.chromaAdcAwake = chip->read(ADC) & C_SLEEP ? 0 : 1;
  Reception reception = mapped_ ? tuner_.reception() : Reception{};
  p.station = reception.station;
  p.signal = reception.signal;
  std::memset(p.stationName, 0, sizeof p.stationName);
  p.toneHz = 0;
  if (reception.station >= 0) {
    const Station& station = settings_.stations[static_cast<size_t>(reception.station)];
    std::strncpy(p.stationName, station.name.c_str(), sizeof p.stationName - 1);
    p.toneHz = station.toneHz;
  }
  p.tunedFrequency = tuner_.frequency();
}

void VirtualCard::picture(VirtualCardPicture& picture) {
  std::lock_guard<std::mutex> hold(lock_);
  fillPicture(picture);
}

void VirtualCard::state(VirtualCardState& state) {
  std::lock_guard<std::mutex> hold(lock_);
  state = counts_;
  state.size = sizeof state;
  state.mappedDevice = mapped_ ? mapped_->device() : 0;
  if (mapped_) {
    state.mappedBase = baseOf(static_cast<size_t>(mapped_ - chips_.data()));
    state.mappedSize = ChipRegisters::windowSize;
  }
  state.tunerDivider = tuner_.divider();
  state.tunerBandWord = tuner_.bandWord();
}

ChipRegisters* VirtualCard::chipForTests() {
  if (lastMapped_) return lastMapped_;
  return chips_.empty() ? nullptr : &chips_.front();
}

uint32_t VirtualCard::peekRegister(uint32_t offset) {
  std::lock_guard<std::mutex> hold(lock_);
  ChipRegisters* chip = chipForTests();
  return chip ? chip->read(offset) : 0;
}

void VirtualCard::pokeRegister(uint32_t offset, uint32_t value) {
  std::lock_guard<std::mutex> hold(lock_);
  if (ChipRegisters* chip = chipForTests()) chip->write(offset, value);
}

}  // namespace vc

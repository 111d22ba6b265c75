// The decoder's picture levels, input and standard. Each is a short run of register accesses through the
// bridge, so with no library the getters see zeros and the setters still return their clamped level.
#include "card/HardwareBridge.h"
#include "card/Registers.h"
#include "card/TvCard.h"
#include "card/VideoStandard.h"

namespace {

constexpr int32_t levelMin = 0;
constexpr int32_t levelMax = 255;
constexpr int32_t brightnessZero = 128;
constexpr uint32_t ninthBit = 256;
constexpr uint32_t lowByte = 0xFF;

int32_t clampLevel(int32_t level) { return level < levelMin ? levelMin : level > levelMax ? levelMax : level; }

// A 9-bit gain: its low byte in one register, its ninth bit in the even field's control register.
int32_t readGain(uint32_t lowRegister, uint32_t msbBit) {
  uint32_t value = readRegister(lowRegister);
  if (readRegister(bt848::E_CONTROL) & msbBit) value += ninthBit;
  return static_cast<int32_t>(value >> 1);
}

// Both fields get the even field's control value with the ninth bits changed, then the low bytes.
void writeGain(int32_t level, uint32_t msbBits, const uint32_t* lowRegisters, int lowCount) {
  uint32_t control = readRegister(bt848::E_CONTROL);
  uint32_t value = 2u * static_cast<uint32_t>(level);
  if (value > lowByte) {
    control |= msbBits;
    value -= ninthBit;
  } else {
    control &= ~msbBits;
  }
  writeRegister(bt848::E_CONTROL, control);
  writeRegister(bt848::O_CONTROL, control);
  for (int i = 0; i < lowCount; ++i) writeRegister(lowRegisters[i], value);
}

void selectInput(uint32_t muxsel) {
  uint32_t iform = readRegister(bt848::IFORM);
  writeRegister(bt848::IFORM, (iform & ~bt848::IFORM_MUXSEL) | muxsel);
}

}  // namespace

int32_t TvCard::getBrightness() {
  return static_cast<int8_t>(readRegister(bt848::BRIGHT) & lowByte) + brightnessZero;
}

int32_t TvCard::setBrightness(int32_t level) {
  level = clampLevel(level);
  // BRIGHT is a signed byte; the register takes it widened with its sign.
  int32_t offset = static_cast<int8_t>(level - brightnessZero);
  writeRegister(bt848::BRIGHT, static_cast<uint32_t>(offset));
  return level;
}

int32_t TvCard::getContrast() { return readGain(bt848::CONTRAST_LO, bt848::CONTROL_CON_MSB); }

int32_t TvCard::setContrast(int32_t level) {
  level = clampLevel(level);
  const uint32_t low[] = {bt848::CONTRAST_LO};
  writeGain(level, bt848::CONTROL_CON_MSB, low, 1);
  return level;
}

// Only the U gain is read back: the program always sets U and V alike.
int32_t TvCard::getSaturation() { return readGain(bt848::SAT_U_LO, bt848::CONTROL_SAT_U_MSB); }

int32_t TvCard::setSaturation(int32_t level) {
  level = clampLevel(level);
  const uint32_t low[] = {bt848::SAT_U_LO, bt848::SAT_V_LO};
  writeGain(level, bt848::CONTROL_SAT_MSB, low, 2);
  return level;
}

// On: the luma decimation filter alone in both fields. Off: the fields as found at start.
void TvCard::setHighQuality(int32_t on) {
  if (on) {
    writeRegister(bt848::E_CONTROL, bt848::CONTROL_LDEC);
    writeRegister(bt848::O_CONTROL, bt848::CONTROL_LDEC);
  } else {
    writeRegister(bt848::E_CONTROL, bridge::savedEvenControl());
    writeRegister(bt848::O_CONTROL, bridge::savedOddControl());
  }
}

void TvCard::selectTunerInput() { selectInput(bt848::IFORM_MUXSEL_TUNER); }

void TvCard::selectExternalInput() { selectInput(bt848::IFORM_MUXSEL_EXTERNAL); }

void TvCard::setStandard(int32_t index) {
  if (index < 0 || index >= videoStandardCount) return;
  const VideoStandard& standard = videoStandards[index];
  uint32_t iform = readRegister(bt848::IFORM);
  writeRegister(bt848::ADELAY, standard.adelay);
  writeRegister(bt848::BDELAY, standard.bdelay);
  writeRegister(bt848::IFORM, standard.iformBits + (iform & bt848::IFORM_KEPT_BY_STANDARD));
}

int32_t TvCard::standardCount() const { return videoStandardCount; }

const char* TvCard::standardName(int32_t index) const {
  return index >= 0 && index < videoStandardCount ? videoStandards[index].name : "";
}

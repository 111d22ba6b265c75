// The decoder's picture levels, input and standard. Each is a short run of register accesses through the
// bridge, so with no library the getters see zeros and the setters still return their clamped level.
#include "card/HardwareBridge.h"
#include "card/Registers.h"
#include "card/TvCard.h"
#include "card/VideoInputs.h"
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

// Both fields get the even field's control value with the ninth bits changed (and the kept bits set),
// then the low bytes.
void writeGain(int32_t level, uint32_t msbBits, uint32_t keptBits, const uint32_t* lowRegisters, int lowCount) {
  uint32_t value = 2u * static_cast<uint32_t>(level);
  const bool ninth = value > lowByte;
  if (ninth) value -= ninthBit;
  uint32_t control = modifyRegister(bt848::E_CONTROL, msbBits | keptBits, (ninth ? msbBits : 0) | keptBits);
  writeRegister(bt848::O_CONTROL, control);
  for (int i = 0; i < lowCount; ++i) writeRegister(lowRegisters[i], value);
}

void selectMuxsel(uint32_t muxsel) {
  modifyRegister(bt848::IFORM, bt848::IFORM_MUXSEL, muxsel << bt848::IFORM_MUXSEL_SHIFT);
}

// Y/C input: the decoder takes chroma from the C input (no luma notch filter) and needs the chroma ADC awake.
void setSeparateChroma(bool on) {
  const uint32_t comp = on ? bt848::CONTROL_COMP : 0;
  modifyRegister(bt848::E_CONTROL, bt848::CONTROL_COMP, comp);
  modifyRegister(bt848::O_CONTROL, bt848::CONTROL_COMP, comp);
  modifyRegister(bt848::ADC, bt848::ADC_C_SLEEP, on ? 0 : bt848::ADC_C_SLEEP);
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
  writeGain(level, bt848::CONTROL_CON_MSB, keptControlBits_, low, 1);
  return level;
}

// Only the U gain is read back: the program always sets U and V alike.
int32_t TvCard::getSaturation() { return readGain(bt848::SAT_U_LO, bt848::CONTROL_SAT_U_MSB); }

int32_t TvCard::setSaturation(int32_t level) {
  level = clampLevel(level);
  const uint32_t low[] = {bt848::SAT_U_LO, bt848::SAT_V_LO};
  writeGain(level, bt848::CONTROL_SAT_MSB, keptControlBits_, low, 2);
  return level;
}

// On: the luma decimation filter alone in both fields. Off: the fields as found at start. Either way with
// the bits the current input needs.
void TvCard::setHighQuality(int32_t on) {
  if (on) {
    writeRegister(bt848::E_CONTROL, bt848::CONTROL_LDEC | keptControlBits_);
    writeRegister(bt848::O_CONTROL, bt848::CONTROL_LDEC | keptControlBits_);
  } else {
    writeRegister(bt848::E_CONTROL, bridge::savedEvenControl() | keptControlBits_);
    writeRegister(bt848::O_CONTROL, bridge::savedOddControl() | keptControlBits_);
  }
}

// The chroma path is touched only when it changes, so the tuner and composite inputs write IFORM alone as
// long as S-Video was never chosen.
void TvCard::selectInput(VideoInput input) {
  const VideoInputRow& row = videoInputRow(input);
  selectMuxsel(row.muxsel);
  const uint32_t kept = row.separateChroma ? bt848::CONTROL_COMP : 0;
  if (kept != keptControlBits_) setSeparateChroma(row.separateChroma);
  keptControlBits_ = kept;
}

void TvCard::selectTunerInput() { selectInput(VideoInput::tuner); }

void TvCard::selectExternalInput() { selectInput(VideoInput::composite); }

void TvCard::setStandard(int32_t index) {
  if (index < 0 || index >= videoStandardCount) return;
  const VideoStandard& standard = videoStandards[index];
  writeRegister(bt848::ADELAY, standard.adelay);
  writeRegister(bt848::BDELAY, standard.bdelay);
  modifyRegister(bt848::IFORM, ~bt848::IFORM_KEPT_BY_STANDARD, standard.iformBits);
}

int32_t TvCard::standardCount() const { return videoStandardCount; }

const char* TvCard::standardName(int32_t index) const {
  return index >= 0 && index < videoStandardCount ? videoStandards[index].name : "";
}

#include "virtualcard/core/ChipRegisters.h"

namespace vc {

namespace {

constexpr uint32_t byteWideEnd = 0x100;  // 0x000 to 0x0FC: the decoder's 8-bit registers
constexpr uint32_t byteMask = 0xFF;
constexpr uint32_t wordBytes = 4;
constexpr uint32_t hueRegister = 0x03C;

struct ResetValue {
  uint32_t offset, value;
};

// Bt848 datasheet power-on values; registers not listed come up as 0.
constexpr ResetValue bt848Resets[] = {
    {0x004, 0x58},  // IFORM: MUXSEL 2, XTSEL auto, FORMAT auto
    {0x00C, 0x12},  // E_CROP
    {0x010, 0x16},  // E_VDELAY_LO
    {0x014, 0xE0},  // E_VACTIVE_LO
    {0x018, 0x78},  // E_HDELAY_LO
    {0x01C, 0x80},  // E_HACTIVE_LO
    {0x020, 0x02},  // E_HSCALE_HI
    {0x024, 0xAC},  // E_HSCALE_LO
    {0x030, 0xD8},  // CONTRAST_LO
    {0x034, 0xFE},  // SAT_U_LO
    {0x038, 0xB4},  // SAT_V_LO
    {0x04C, 0x60},  // E_VSCALE_HI
    {0x054, 0x01},  // TEST
    {0x060, 0x68},  // ADELAY
    {0x064, 0x5D},  // BDELAY
    {0x068, 0x82},  // ADC
    {0x08C, 0x12},  // O_CROP
    {0x090, 0x16},  // O_VDELAY_LO
    {0x094, 0xE0},  // O_VACTIVE_LO
    {0x098, 0x78},  // O_HDELAY_LO
    {0x09C, 0x80},  // O_HACTIVE_LO
    {0x0A0, 0x02},  // O_HSCALE_HI
    {0x0A4, 0xAC},  // O_HSCALE_LO
    {0x0CC, 0x60},  // O_VSCALE_HI
};

// The Bt878 adds the white-crush registers.
constexpr ResetValue bt878Resets[] = {
    {0x044, 0xCF},  // WC_UP
    {0x078, 0x7F},  // WC_DN
};

constexpr bool isBt878Family(uint32_t device) { return device == 878 || device == 879; }

}  // namespace

ChipRegisters::ChipRegisters(uint32_t device, uint32_t hue)
    : device_(device), hue_(hue & byteMask), words_(windowSize / wordBytes, 0) {
  reset();
}

void ChipRegisters::reset() {
  words_.assign(windowSize / wordBytes, 0);
  for (const ResetValue& r : bt848Resets) words_[r.offset / wordBytes] = r.value;
  if (isBt878Family(device_))
    for (const ResetValue& r : bt878Resets) words_[r.offset / wordBytes] = r.value;
  words_[hueRegister / wordBytes] = hue_;
}

bool ChipRegisters::holds(uint32_t offset) { return offset < windowSize && offset % wordBytes == 0; }

uint32_t ChipRegisters::read(uint32_t offset) const { return holds(offset) ? words_[offset / wordBytes] : 0; }

void ChipRegisters::write(uint32_t offset, uint32_t value) {
  if (!holds(offset)) return;
  words_[offset / wordBytes] = offset < byteWideEnd ? value & byteMask : value;
}

}  // namespace vc

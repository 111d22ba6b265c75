// The Bt848/Bt849/Bt878/Bt879 registers the program touches, as byte offsets into the chip's register
// window, in address order, each followed by its bits as the Bt848 datasheet names them. Every register
// is read and written as a whole 32-bit value.
#pragma once

#include <cstdint>

namespace bt848 {

// PCI identity of the supported chips, in the order the bridge looks for them.
constexpr uint32_t vendorId = 0x109E;
constexpr uint32_t deviceIds[] = {848, 849, 878, 879};  // 0x350, 0x351, 0x36E, 0x36F

constexpr uint32_t DSTATUS = 0x000;

constexpr uint32_t IFORM = 0x004;
constexpr uint32_t IFORM_HACTIVE = 0x80;
constexpr uint32_t IFORM_MUXSEL = 0x60;  // video input
constexpr uint32_t IFORM_MUXSEL_SHIFT = 5;
constexpr uint32_t IFORM_XTSEL = 0x18;   // crystal
constexpr uint32_t IFORM_FORMAT = 0x07;  // video format
constexpr uint32_t IFORM_KEPT_BY_STANDARD = IFORM_HACTIVE | IFORM_MUXSEL;

constexpr uint32_t BRIGHT = 0x028;  // signed 8-bit offset

// The even and odd field control registers share one layout.
constexpr uint32_t E_CONTROL = 0x02C;
constexpr uint32_t CONTROL_COMP = 0x40;  // Y/C input: chroma from the C input, no luma notch
constexpr uint32_t CONTROL_LDEC = 0x20;  // luma decimation filter
constexpr uint32_t CONTROL_CON_MSB = 0x04;
constexpr uint32_t CONTROL_SAT_U_MSB = 0x02;
constexpr uint32_t CONTROL_SAT_V_MSB = 0x01;
constexpr uint32_t CONTROL_SAT_MSB = CONTROL_SAT_U_MSB | CONTROL_SAT_V_MSB;

constexpr uint32_t CONTRAST_LO = 0x030;
constexpr uint32_t SAT_U_LO = 0x034;
constexpr uint32_t SAT_V_LO = 0x038;
constexpr uint32_t HUE = 0x03C;  // signed 8-bit: the chroma demodulation angle, 0 shifts nothing

constexpr uint32_t ADELAY = 0x060;
constexpr uint32_t BDELAY = 0x064;

constexpr uint32_t ADC = 0x068;
constexpr uint32_t ADC_C_SLEEP = 0x02;  // the chroma ADC powered down

constexpr uint32_t O_CONTROL = 0x0AC;

// The first 64 registers, as the dump shows them.
constexpr uint32_t DUMP_FIRST = 0x000;
constexpr uint32_t DUMP_LAST = 0x0FC;
constexpr uint32_t REGISTER_STEP = 4;

// I2C in software mode: the program drives both lines itself; a read gives the data line's level.
constexpr uint32_t I2C = 0x110;
constexpr uint32_t I2C_SCL = 0x02;
constexpr uint32_t I2C_SDA = 0x01;

}  // namespace bt848

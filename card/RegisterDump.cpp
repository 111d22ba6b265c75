// The only diagnostic: the chip's first 64 registers on the system debugger output.
#include "base/BoundedText.h"
#include "card/HardwareBridge.h"
#include "card/Registers.h"
#include "card/TvCard.h"

namespace {

constexpr int registerBits = 32;
constexpr int bitsPerGroup = 8;
constexpr size_t bitTextSize = 36;  // 32 digits, 3 spaces, the terminator

// "10000000 00000000 00000000 00000011": bits 31 to 0 in groups of eight.
void bitText(uint32_t value, char (&text)[bitTextSize]) {
  size_t at = 0;
  for (int bit = registerBits - 1; bit >= 0; --bit) {
    text[at++] = (value >> bit) & 1 ? '1' : '0';
    if (bit > 0 && bit % bitsPerGroup == 0) text[at++] = ' ';
  }
  text[at] = '\0';
}

}  // namespace

void TvCard::dumpRegisters() {
  for (uint32_t offset = bt848::DUMP_FIRST; offset <= bt848::DUMP_LAST; offset += bt848::REGISTER_STEP) {
    uint32_t value = readRegister(offset);
    char bits[bitTextSize];
    bitText(value, bits);
    Text line = formatText("%3X -> %3X (%s)\n", offset, value, bits);
    platform::debugOutput(line.chars);
  }
}

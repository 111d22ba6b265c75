// The binding to the hardware I/O library: module state kept once per process beside the one TvCard, and
// the two register primitives everything else on the card goes through.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

// Reads a 32-bit register by its byte offset; 0 when the library's read entry point is not bound.
uint32_t readRegister(uint32_t offset);
// Writes a 32-bit register by its byte offset; nothing when the library's write entry point is not bound.
void writeRegister(uint32_t offset, uint32_t value);
// Read-modify-write: the bits under mask take those of bits, the others keep what the register holds.
// Returns the value written.
uint32_t modifyRegister(uint32_t offset, uint32_t mask, uint32_t bits);

namespace bridge {

// Loads the library, binds its entry points, finds and maps the chip and saves the two field control
// registers. Returns false when any of that failed; entry points found before the failure stay bound.
bool bringUp(platform::Library& library);
// Puts the saved control registers back, unmaps the window the search found and releases the library.
void takeDown(platform::Library library);

uint32_t savedEvenControl();
uint32_t savedOddControl();

}  // namespace bridge

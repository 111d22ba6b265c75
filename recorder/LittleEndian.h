// The little-endian fields of RIFF files, put into and read from byte buffers. Reads never go past the
// buffer they are given: the callers check the size first.
#pragma once

#include <cstdint>

namespace recorder {

inline void put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

inline void put32(uint8_t* at, uint32_t value) {
  put16(at, value);
  put16(at + 2, value >> 16);
}

inline void put64(uint8_t* at, uint64_t value) {
  put32(at, static_cast<uint32_t>(value));
  put32(at + 4, static_cast<uint32_t>(value >> 32));
}

inline uint32_t get16(const uint8_t* at) { return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8; }

inline uint32_t get32(const uint8_t* at) { return get16(at) | get16(at + 2) << 16; }

inline uint64_t get64(const uint8_t* at) { return get32(at) | static_cast<uint64_t>(get32(at + 4)) << 32; }

}  // namespace recorder

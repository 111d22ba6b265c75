// The scan rules of the channel line, written out rather than left to the C library's sscanf, so the
// native and the Windows builds read a line alike and no name can run past its buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace channel_text {

// A number as "%i" reads it: leading white space, a sign, then "0x" or "0X" for hexadecimal, a leading 0
// for octal, otherwise decimal. Digits beyond 32 bits wrap modulo 2^32, as the Windows C library's scanf
// reads them. Returns false, consuming nothing, when no digit follows (a lone "0x" is no number either).
bool readNumber(const char*& p, int32_t& value);
// A name as "%255[^\n;]" reads it: one or more characters up to ";", a line feed or the end, at most
// size - 1 of them. Returns false, writing nothing, for an empty name.
bool readName(const char*& p, char* name, size_t size);

}  // namespace channel_text

// How the profile calls turn a stored value into what the caller gets: quotes, truncation, integers and the
// struct form (hexadecimal bytes followed by a one-byte checksum).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Copies value, as far as its first NUL, into buffer as a text read does: a value between matching quotes
// (" or ') loses them, the text is cut to size - 1 characters. A cut quoted value keeps its closing quote's
// place, so a value cut just before the closing quote loses one more character, as the platform's does.
// Returns the length.
uint32_t copyProfileValue(char* buffer, uint32_t size, std::string_view value);
// The default of a text read loses its trailing blanks, though never its first character.
std::string trimProfileDefault(const char* text);
// Sign, then "0x", "0o" or "0b" (lower case only) for hexadecimal, octal or binary, then digits; after
// leading control characters and blanks. Wraps modulo 2^32.
int32_t parseProfileInt(const char* text);

// Uppercase hexadecimal of the bytes and then of their sum modulo 256.
std::string encodeProfileStruct(const void* data, size_t size);
// Fills data as the platform does: false when the text is shorter than the form, and at the first character
// that is no letter or digit (bytes before it are written), or when the checksum differs.
bool decodeProfileStruct(std::string_view text, void* data, size_t size);

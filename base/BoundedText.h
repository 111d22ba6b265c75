// The program's short texts: printf-style formatting into a 256-byte buffer, cut at 255 characters.
#pragma once

#include <cstdarg>
#include <cstddef>

constexpr size_t textSize = 256;

struct Text {
  char chars[textSize];
};

// Formats into buffer (size bytes, terminator included); output that does not fit is cut, never overrun.
void formatInto(char* buffer, size_t size, const char* format, va_list arguments);
Text formatText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The capture driver's own short texts (record lines, dialog captions, status callbacks): printf-style
// formatting into a 256-byte buffer, cut at 255 characters. The driver stands in for outside software, so
// it keeps a helper of its own rather than borrowing the program's.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace vcap {

constexpr size_t shortTextSize = 256;

struct ShortText {
  char chars[shortTextSize];
};

// Formats into buffer (size bytes, terminator included); output that does not fit is cut, never overrun.
void formatShortText(char* buffer, size_t size, const char* format, va_list arguments);
ShortText shortText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace vcap

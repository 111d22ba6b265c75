#include "virtualcard/capture/ShortText.h"

#include <cstdio>

namespace vcap {

void formatShortText(char* buffer, size_t size, const char* format, va_list arguments) {
  if (size == 0) return;
  if (vsnprintf(buffer, size, format, arguments) < 0) buffer[0] = '\0';
}

ShortText shortText(const char* format, ...) {
  ShortText text;
  va_list arguments;
  va_start(arguments, format);
  formatShortText(text.chars, sizeof text.chars, format, arguments);
  va_end(arguments);
  return text;
}

}  // namespace vcap

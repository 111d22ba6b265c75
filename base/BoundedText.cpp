#include "base/BoundedText.h"

#include <cstdio>

void formatInto(char* buffer, size_t size, const char* format, va_list arguments) {
  if (size == 0) return;
  int n = vsnprintf(buffer, size, format, arguments);
  if (n < 0) buffer[0] = '\0';
}

Text formatText(const char* format, ...) {
  Text text;
  va_list arguments;
  va_start(arguments, format);
  formatInto(text.chars, sizeof text.chars, format, arguments);
  va_end(arguments);
  return text;
}

// The Capture File edit field as the capture file name sees it, so the naming rules stay portable: the
// shell implements it on the edit control.
#pragma once

#include <cstddef>

class CaptureFileField {
 public:
  virtual ~CaptureFileField() = default;
  virtual void setText(const char* text) = 0;
  // Copies at most size - 1 characters of the field's text and a terminator into buffer.
  virtual void getText(char* buffer, size_t size) = 0;
};

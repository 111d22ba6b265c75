// The Capture page's Capture File edit control as the capture file name's field.
#pragma once

#include <windows.h>

#include "capture/CaptureFileField.h"

class EditControlField : public CaptureFileField {
 public:
  explicit EditControlField(HWND edit = nullptr) : edit(edit) {}
  void setText(const char* text) override { SetWindowTextA(edit, text); }
  void getText(char* buffer, size_t size) override;

 private:
  HWND edit;
};

#include "capture/win32/EditControlField.h"

#include <climits>

#include "base/AppState.h"
#include "capture/CaptureFileName.h"

void EditControlField::getText(char* buffer, size_t size) {
  if (size == 0) return;
  buffer[0] = '\0';
  GetWindowTextA(edit, buffer, size > INT_MAX ? INT_MAX : static_cast<int>(size));
}

void attachCaptureFileEdit(HWND edit) {
  static EditControlField field;  // lives as long as the one capture file name that refers to it
  if (!app.captureFileName) return;
  field = EditControlField(edit);
  app.captureFileName->attachEdit(edit ? &field : nullptr);
}

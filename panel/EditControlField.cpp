#include "panel/EditControlField.h"

#include <climits>

void EditControlField::getText(char* buffer, size_t size) {
  if (size == 0) return;
  buffer[0] = '\0';
  GetWindowTextA(edit, buffer, size > INT_MAX ? INT_MAX : static_cast<int>(size));
}

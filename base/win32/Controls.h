// Thin helpers over the dialog-control calls done everywhere, so a handler reads like its sentence.
#pragma once

#include <windows.h>

inline void setChecked(HWND dialog, int control, bool on) {
  SendDlgItemMessageA(dialog, control, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}
inline bool isChecked(HWND dialog, int control) {
  return SendDlgItemMessageA(dialog, control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
inline void enableControl(HWND dialog, int control, bool on) { EnableWindow(GetDlgItem(dialog, control), on); }
inline void setControlText(HWND dialog, int control, const char* text) { SetDlgItemTextA(dialog, control, text); }
// A field read as a number; text that is not a number reads 0.
inline UINT unsignedField(HWND dialog, int control) { return GetDlgItemInt(dialog, control, nullptr, FALSE); }
inline int signedField(HWND dialog, int control) {
  return static_cast<int>(GetDlgItemInt(dialog, control, nullptr, TRUE));
}
inline void setUnsignedField(HWND dialog, int control, UINT value) { SetDlgItemInt(dialog, control, value, FALSE); }
inline void setSignedField(HWND dialog, int control, int value) {
  SetDlgItemInt(dialog, control, static_cast<UINT>(value), TRUE);
}
// Selects the whole text of a field once it has the focus (posted, so it comes after the focus change).
inline void selectAllLater(HWND dialog, int control) {
  PostMessageA(GetDlgItem(dialog, control), EM_SETSEL, 0, -1);
}
// Appends an item to a drop-down list and gives it its index (a channel, a driver, a table row) as data.
inline void addComboItem(HWND combo, const char* text, LPARAM data) {
  LRESULT item = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageA(combo, CB_SETITEMDATA, item, data);
}
inline int comboSelection(HWND dialog, int control) {
  return static_cast<int>(SendDlgItemMessageA(dialog, control, CB_GETCURSEL, 0, 0));
}

#include "video/win32/KeyListDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "res/resource.h"
#include "video/KeyList.h"

namespace {

constexpr int keyColumnWidth = 140;

// The resource's description of the command, kept under the command's own number.
std::string describedCommand(int command) {
  char text[textSize] = "";
  LoadStringA(app.instance, static_cast<UINT>(command), text, sizeof text);
  return text;
}

// The accelerator tables as the message loop translates them.
void appendAccelerators(HACCEL table, std::vector<video::Accelerator>& accelerators) {
  if (!table) return;
  int count = CopyAcceleratorTableA(table, nullptr, 0);
  if (count <= 0) return;
  std::vector<ACCEL> entries(static_cast<size_t>(count));
  count = CopyAcceleratorTableA(table, entries.data(), count);
  for (int i = 0; i < count; ++i) {
    const ACCEL& entry = entries[static_cast<size_t>(i)];
    accelerators.push_back({entry.fVirt, entry.key, entry.cmd, describedCommand(entry.cmd)});
  }
}

void addColumn(HWND list, int index, const char* title, int width) {
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = const_cast<char*>(title);
  column.cx = width;
  column.iSubItem = index;
  SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void addRow(HWND list, int index, const video::KeyListRow& row) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(row.key.c_str());
  int at = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  LVITEMA action{};
  action.iSubItem = 1;
  action.pszText = const_cast<char*>(row.action.c_str());
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&action));
}

void fill(HWND box) {
  HWND list = GetDlgItem(box, IDC_KEY_LIST);
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  addColumn(list, 0, "Key", keyColumnWidth);
  addColumn(list, 1, "Action", keyColumnWidth);
  std::vector<video::Accelerator> accelerators;
  appendAccelerators(app.mainAccelerators, accelerators);
  appendAccelerators(app.captureAccelerators, accelerators);
  appendAccelerators(app.miscAccelerators, accelerators);
  int index = 0;
  for (const video::KeyListRow& row : video::keyListRows(accelerators)) addRow(list, index++, row);
  // The actions take the rest of the width, or what their longest text needs.
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
}

INT_PTR CALLBACK keyListProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      fill(box);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(box, LOWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      EndDialog(box, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void showKeyList() {
  DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_KEY_LIST), app.mainWindow, keyListProc, 0);
}

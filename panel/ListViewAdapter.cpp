#include "panel/ListViewAdapter.h"

ListViewAdapter::ListViewAdapter(HWND listView, TextCallback textCallback, ClickCallback clickCallback)
    : listView(listView), clickCallback(clickCallback), textCallback(textCallback) {}

void ListViewAdapter::onNotify(const NMHDR* header) {
  switch (header->code) {
    case LVN_GETDISPINFOA: {
      LVITEMA& item = const_cast<NMLVDISPINFOA*>(reinterpret_cast<const NMLVDISPINFOA*>(header))->item;
      if (item.mask & LVIF_TEXT) item.pszText = const_cast<char*>(textCallback(item.iItem, item.iSubItem));
      break;
    }
    case NM_CLICK:
      clickCallback(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
      break;
  }
}

void ListViewAdapter::insertRow(int row, const char* text) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<char*>(text);
  int inserted = static_cast<int>(SendMessageA(listView, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  // The other columns are asked for when drawn.
  HWND header = reinterpret_cast<HWND>(SendMessageA(listView, LVM_GETHEADER, 0, 0));
  int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  for (int column = 1; column < columns; ++column) {
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(listView, LVM_SETITEMTEXTA, inserted, reinterpret_cast<LPARAM>(&cell));
  }
}

void ListViewAdapter::selectRow(int row) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(listView, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void ListViewAdapter::addColumn(int column, const char* title, int width, int alignment) {
  LVCOLUMNA record{};
  record.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  record.fmt = alignment;
  record.cx = width;
  record.pszText = const_cast<char*>(title);
  record.iSubItem = column;
  SendMessageA(listView, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&record));
}

void ListViewAdapter::setExtendedStyle(DWORD style) {
  SendMessageA(listView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style);
}

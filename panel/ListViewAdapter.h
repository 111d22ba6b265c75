// A list view whose rows hold only their number: the other columns' texts are asked for when drawn, so a
// changed channel shows at the row's next redraw.
#pragma once

#include <windows.h>
#include <commctrl.h>

class ListViewAdapter {
 public:
  // Returns the text of a cell; it must stay valid after the call.
  using TextCallback = const char* (*)(int row, int column);
  using ClickCallback = void (*)(int row);

  ListViewAdapter(HWND listView, TextCallback textCallback, ClickCallback clickCallback);
  virtual ~ListViewAdapter() = default;

  void onNotify(const NMHDR* header);
  void insertRow(int row, const char* text);
  // Selects and focuses the row; the list does not scroll.
  void selectRow(int row);
  void addColumn(int column, const char* title, int width, int alignment);
  void setExtendedStyle(DWORD style);

 private:
  HWND listView;
  ClickCallback clickCallback;
  TextCallback textCallback;
};

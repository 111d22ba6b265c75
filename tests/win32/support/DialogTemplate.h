// Reads an extended dialog template (DLGTEMPLATEEX) as the dialog manager does, so tests can compare a
// dialog resource with what the program relies on without creating the dialog.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  int id = 0;
  std::wstring className;  // standard classes given by ordinal come back by name ("Button", "Static", ...)
  std::wstring text;
  int textOrdinal = -1;    // a resource number in place of the text (a static icon's icon), else -1
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::wstring title;
  WORD pointSize = 0;
  std::wstring font;
  std::vector<DialogItem> items;
};

// Parses size bytes at data; empty when the bytes are not a complete extended template.
std::optional<DialogTemplate> parseDialogTemplate(const void* data, size_t size);
// Finds the dialog resource id in module and parses it.
std::optional<DialogTemplate> loadDialogTemplate(HMODULE module, int id);

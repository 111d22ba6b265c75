// A dialog template built in memory (DLGTEMPLATE with its items), so the driver's dialogs need no resource
// script. Texts are Windows-1252, as the program's own texts are.
#pragma once

#include <vector>

#include <windows.h>

namespace vcap {

enum class ControlClass : WORD { button = 0x0080, edit = 0x0081, staticText = 0x0082, comboBox = 0x0085 };

struct DialogItem {
  ControlClass controlClass;
  const char* text;
  WORD id;
  DWORD style;
  short x, y, width, height;  // dialog units
};

class DialogTemplate {
 public:
  DialogTemplate(const char* title, short width, short height);
  void add(const DialogItem& item);
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  // Shows it modally over owner; returns DialogBoxIndirectParam's result.
  INT_PTR run(HWND owner, DLGPROC procedure, LPARAM parameter) const;

 private:
  void addText(const char* text);
  void addDword(DWORD value);
  void alignToDword();

  std::vector<WORD> words_;
};

}  // namespace vcap

/*
 * Builds a list-picking dialog in memory, runs it modally and hands the picked index back.
 * runChoiceDialog keeps a Choice on its own stack and passes its address as the dialog's creation
 * parameter; choiceProcedure stores that pointer in DWLP_USER, fills the combo box from it and
 * writes the pick into it on OK. The caller's selection changes only after OK.
 */
#include "virtualcard/capture/ChoiceDialog.h"

#include "virtualcard/capture/DialogTemplate.h"

namespace vcap {

namespace {

constexpr WORD labelId = 101;
constexpr short dialogWidth = 220, dialogHeight = 62;

struct Choice {
  const std::vector<std::string>* entries;
  int selection;
};

void fillCombo(HWND combo, const Choice& choice) {
  for (const std::string& entry : *choice.entries) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(choice.selection), 0);
}

INT_PTR CALLBACK choiceProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // Stored here because WM_COMMAND carries no such pointer. It stays valid as long as the
      // dialog does, since runChoiceDialog does not return before the modal loop ends.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      fillCombo(GetDlgItem(dialog, choiceComboId), *reinterpret_cast<Choice*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* choice = reinterpret_cast<Choice*>(GetWindowLongPtrA(dialog, DWLP_USER));
        LRESULT picked = SendDlgItemMessageA(dialog, choiceComboId, CB_GETCURSEL, 0, 0);
        // With no entry selected CB_GETCURSEL gives CB_ERR (-1), and the index the dialog opened
        // with is kept.
        if (picked != CB_ERR) choice->selection = static_cast<int>(picked);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

bool runChoiceDialog(HWND owner, const char* title, const char* label, const std::vector<std::string>& entries,
                     int& selection, bool& shown) {
  DialogTemplate dialog(title, dialogWidth, dialogHeight);
  // The height of 100 units includes the dropped list, so it may exceed the dialog's own 62.
  dialog.add({ControlClass::comboBox, "", choiceComboId, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 10, 150, 100});
  dialog.add({ControlClass::staticText, label, labelId, SS_LEFT, 8, 12, 50, 10});
  dialog.add({ControlClass::button, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 104, 40, 50, 14});
  dialog.add({ControlClass::button, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 160, 40, 50, 14});
  Choice choice{&entries, selection};
  INT_PTR result = dialog.run(owner, choiceProcedure, reinterpret_cast<LPARAM>(&choice));
  // A result of -1 or 0 means that no dialog came up; IDOK (1) and IDCANCEL (2) both mean that the
  // user saw it.
  shown = result != -1 && result != 0;
  if (result != IDOK) return false;
  selection = choice.selection;
  return true;
}

}  // namespace vcap

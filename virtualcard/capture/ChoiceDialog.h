// The driver's dialogs that pick one entry of a list (the format's frame size, the compressor): a label,
// a drop-down combo box and OK and Cancel. The combo box is the dialog's first, so a program that answers
// the dialog by posting CB_SETCURSEL and OK to it picks the entry it means.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace vcap {

constexpr WORD choiceComboId = 100;

// Shows the dialog modally over owner; on OK, selection is the chosen entry and true comes back.
// shown is false when the dialog could not be made.
bool runChoiceDialog(HWND owner, const char* title, const char* label, const std::vector<std::string>& entries,
                     int& selection, bool& shown);

}  // namespace vcap

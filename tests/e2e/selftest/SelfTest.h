// The harness's stand-in program: a main window with an edit field, a button, an echo line and a colour
// swatch, and a modeless two-page property sheet with a combo box, a check box and a list view, so that
// the harness's self-test exercises every kind of look and poke that the program's cases need.
#pragma once

#include <windows.h>

namespace selftest {

constexpr int editId = 101;
constexpr int copyButtonId = 102;
constexpr int echoId = 103;
constexpr int comboId = 201;
constexpr int checkBoxId = 202;
constexpr int listViewId = 301;

// The swatch turns from blue to green with the first press of the button.
constexpr COLORREF swatchBefore = RGB(0, 0, 255);
constexpr COLORREF swatchAfter = RGB(0, 255, 0);
constexpr RECT swatch{10, 80, 110, 140};

// Creates the sheet, owned by owner; returns its window.
HWND createSheet(HWND owner);

}  // namespace selftest

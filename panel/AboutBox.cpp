#include "panel/AboutBox.h"

#include <cstdlib>
#include <cstring>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "res/resource.h"

namespace {

constexpr char version[] = "2.11";

// The build time stamp in the 24-character form "Tue Dec 22 01:21:55 2026", from the compiler's date and
// time ("Dec 22 2026", "01:21:55"); the day of the week is worked out from the date.
Text buildStamp() {
  static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const char* date = __DATE__;
  int month = 0;
  while (month < 11 && strncmp(months + month * 3, date, 3) != 0) ++month;
  int day = atoi(date + 4), year = atoi(date + 7);
  // Zeller-style day of the week for the Gregorian calendar (0 is Sunday).
  int y = month < 2 ? year - 1 : year;
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int weekday = (y + y / 4 - y / 100 + y / 400 + offsets[month] + day) % 7;
  return formatText("%s %.3s %2i %s %i", days[weekday], months + month * 3, day, __TIME__, year);
}

}  // namespace

INT_PTR CALLBACK aboutProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      app.aboutOpen = 1;
      SetDlgItemTextA(box, IDC_ABOUT_TITLE, formatText("Zelo  %s", version).chars);
      SetDlgItemTextA(box, IDC_ABOUT_BUILD_DATE, formatText("Build Date : %s", buildStamp().chars).chars);
      SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      return TRUE;
    case WM_LBUTTONDOWN:
      // The box follows the mouse from anywhere on its body, as if its caption had been taken.
      PostMessageA(box, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        DestroyWindow(box);
        app.aboutOpen = 0;
      }
      return TRUE;
  }
  return FALSE;
}

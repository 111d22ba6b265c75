#include "panel/ControlPanel.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "app/state/AppState.h"
#include "panel/CapturePage.h"
#include "panel/MiscPage.h"
#include "panel/TvPage.h"
#include "res/resource.h"
#include "schedule/SchedulerPage.h"

namespace {

constexpr int panelHeight = 355;
constexpr int pageCount = 4;

struct PageSpec {
  int dialog;
  const char* title;
  DLGPROC procedure;
};

// The pages in their order on the sheet.
const PageSpec pages[pageCount] = {
    {IDD_CAPTURE_PAGE, "  Capture  ", capturePageProc},
    {IDD_TV_PAGE, "      TV      ", tvPageProc},
    {IDD_SCHEDULER_PAGE, "Scheduler", schedulerPageProc},
    {IDD_MISC_PAGE, "     Misc     ", miscPageProc},
};

// The first-version page record: the sheet walks the page array by each page's size, so the array's
// elements must be exactly this size.
PROPSHEETPAGEA_V1 pageRecord(HINSTANCE instance, const PageSpec& entry) {
  PROPSHEETPAGEA_V1 page{};
  page.dwSize = PROPSHEETPAGEA_V1_SIZE;
  page.dwFlags = PSP_USETITLE | PSP_PREMATURE;
  page.hInstance = instance;
  page.pszTemplate = MAKEINTRESOURCEA(entry.dialog);
  page.pfnDlgProc = entry.procedure;
  page.pszTitle = entry.title;
  return page;
}

}  // namespace

void setWindowHeight(HWND window, int height) {
  RECT r;
  GetWindowRect(window, &r);
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void createControlPanel(HINSTANCE instance) {
  PROPSHEETPAGEA_V1 records[pageCount];
  for (int i = 0; i < pageCount; ++i) records[i] = pageRecord(instance, pages[i]);

  PROPSHEETHEADERA header{};
  header.dwSize = PROPSHEETHEADERA_V1_SIZE;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_USEICONID | PSH_MODELESS | PSH_NOCONTEXTHELP;
  header.hwndParent = app.mainWindow;
  header.hInstance = instance;
  header.pszIcon = MAKEINTRESOURCEA(IDI_ZELO);
  header.pszCaption = " Zelo Control Panel";
  header.nPages = pageCount;
  header.nStartPage = 0;
  header.ppsp = reinterpret_cast<LPCPROPSHEETPAGEA>(records);

  app.panel = reinterpret_cast<HWND>(PropertySheetA(&header));
  ShowWindow(app.panel, SW_HIDE);
  setWindowHeight(app.panel, panelHeight);
  SetWindowPos(app.panel, nullptr, app.panelX, app.panelY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Some sheet implementations create a page only when it is first selected, whatever its flags: select
  // each once, ending on the Capture page, so that every page and its controls exist from now on.
  for (int i = pageCount - 1; i >= 0; --i) SendMessageA(app.panel, PSM_SETCURSEL, i, 0);
  HWND* handles[pageCount] = {&app.capturePage, &app.tvPage, &app.schedulerPage, &app.miscPage};
  for (int i = 0; i < pageCount; ++i)
    *handles[i] = reinterpret_cast<HWND>(SendMessageA(app.panel, PSM_INDEXTOHWND, i, 0));
}

#include "panel/ControlPanel.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "base/AppState.h"
#include "panel/CapturePage.h"
#include "panel/MiscPage.h"
#include "panel/PanelWindow.h"
#include "panel/TvPage.h"
#include "res/resource.h"
#include "panel/SchedulerPage.h"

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

// The sheet's own dialog template, just before the sheet is made from it: without WS_VISIBLE the sheet is
// created hidden, so it never flashes on the screen, and no hide has to wait for a window manager to
// take a window off that it had just been given.
void stripVisibleStyle(void* dialogTemplate) {
  constexpr WORD extendedSignature = 0xFFFF;
  if (reinterpret_cast<const WORD*>(dialogTemplate)[1] == extendedSignature) {
    // DLGTEMPLATEEX: version, signature, help identifier, extended style, then the style.
    DWORD* style = reinterpret_cast<DWORD*>(static_cast<BYTE*>(dialogTemplate) + 3 * sizeof(DWORD));
    *style &= ~static_cast<DWORD>(WS_VISIBLE);
  } else {
    static_cast<DLGTEMPLATE*>(dialogTemplate)->style &= ~static_cast<DWORD>(WS_VISIBLE);
  }
}

int CALLBACK sheetCallback(HWND, UINT message, LPARAM lParam) {
  if (message == PSCB_PRECREATE && lParam) stripVisibleStyle(reinterpret_cast<void*>(lParam));
  return 0;
}

}  // namespace

void setWindowHeight(HWND window, int height) {
  RECT r;
  GetWindowRect(window, &r);
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool createControlPanel(HINSTANCE instance) {
  PROPSHEETPAGEA_V1 records[pageCount];
  for (int i = 0; i < pageCount; ++i) records[i] = pageRecord(instance, pages[i]);

  PROPSHEETHEADERA header{};
  header.dwSize = PROPSHEETHEADERA_V1_SIZE;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_USEICONID | PSH_MODELESS | PSH_NOCONTEXTHELP | PSH_USECALLBACK;
  header.hwndParent = app.mainWindow;
  header.hInstance = instance;
  header.pszIcon = MAKEINTRESOURCEA(IDI_ZELO);
  header.pszCaption = " Zelo Control Panel";
  header.nPages = pageCount;
  header.nStartPage = 0;
  header.ppsp = reinterpret_cast<LPCPROPSHEETPAGEA>(records);
  header.pfnCallback = sheetCallback;

  HWND panel = reinterpret_cast<HWND>(PropertySheetA(&header));
  setPanelWindow(panel);
  if (!panel) return false;
  setWindowHeight(panel, panelHeight);
  SetWindowPos(panel, nullptr, app.panelX, app.panelY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Some sheet implementations create a page only when it is first selected, whatever its flags: select
  // each once, ending on the Capture page, so that every page and its controls exist from now on.
  for (int i = pageCount - 1; i >= 0; --i) SendMessageA(panel, PSM_SETCURSEL, i, 0);
  return true;
}

void destroyControlPanel() {
  if (HWND panel = panelWindow()) DestroyWindow(panel);
  setPanelWindow(nullptr);
}

void collectPanelValues() {
  HWND panel = panelWindow();
  if (!panel) return;
  collectCapturePageValues();
  collectMiscPageValues();
  collectSchedulerPageValues();
  RECT r;
  GetWindowRect(panel, &r);
  app.panelX = r.left;
  app.panelY = r.top;
}

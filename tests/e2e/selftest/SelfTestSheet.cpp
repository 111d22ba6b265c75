#include "tests/e2e/selftest/SelfTest.h"

#include <commctrl.h>
#include <prsht.h>

namespace selftest {
namespace {

// An empty page template; each page makes its controls when it starts.
struct alignas(4) PageTemplate {
  DLGTEMPLATE header;
  WORD menu, windowClass, title;
};

constexpr PageTemplate pageTemplate{{DS_CONTROL | WS_CHILD, 0, 0, 0, 0, 200, 120}, 0, 0, 0};

const wchar_t* const choices[] = {L"Premi\u00e8re", L"Second", L"Third"};
const wchar_t* const names[] = {L"AV", L"Channel1", L"Channel2"};

HWND child(HWND page, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id, RECT box) {
  return CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, box.left, box.top,
                         box.right - box.left, box.bottom - box.top, page,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

INT_PTR CALLBACK choicesPage(HWND page, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  HWND combo = child(page, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL, comboId, {10, 10, 160, 110});
  for (const wchar_t* choice : choices) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  child(page, L"Button", L"Enabled", BS_AUTOCHECKBOX, checkBoxId, {10, 45, 160, 65});
  return TRUE;
}

// Row numbers are stored; the names come from the page on demand, as the program's channel list does.
INT_PTR CALLBACK listPage(HWND page, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    HWND list = child(page, WC_LISTVIEWW, L"", LVS_REPORT | WS_BORDER, listViewId, {10, 10, 230, 150});
    LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH, 0, 40, const_cast<LPWSTR>(L"N"), 0, 0, 0, 0, 0, 0, 0};
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    column.cx = 120;
    column.pszText = const_cast<LPWSTR>(L"Name");
    SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    for (int row = 0; row < 3; ++row) {
      wchar_t number[8];
      wsprintfW(number, L"%d", row);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = number;
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      item.iSubItem = 1;
      item.pszText = LPSTR_TEXTCALLBACKW;
      SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    }
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
    if (info->hdr.code == LVN_GETDISPINFOW && info->item.iSubItem == 1 && info->item.iItem >= 0 &&
        info->item.iItem < 3) {
      lstrcpynW(info->item.pszText, names[info->item.iItem], info->item.cchTextMax);
    }
    return TRUE;
  }
  return FALSE;
}

// First-version records, as the program's own sheet uses.
PROPSHEETPAGEW_V1 page(const wchar_t* title, DLGPROC procedure) {
  PROPSHEETPAGEW_V1 page{};
  page.dwSize = sizeof(page);
  page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | PSP_PREMATURE;
  page.hInstance = GetModuleHandleW(nullptr);
  page.pResource = &pageTemplate.header;
  page.pszTitle = title;
  page.pfnDlgProc = procedure;
  return page;
}

}  // namespace

HWND createSheet(HWND owner) {
  PROPSHEETPAGEW_V1 pages[] = {page(L"Choices", choicesPage), page(L"List", listPage)};
  PROPSHEETHEADERW header{};
  header.dwSize = PROPSHEETHEADERW_V1_SIZE;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_NOCONTEXTHELP;
  header.hwndParent = owner;
  header.hInstance = GetModuleHandleW(nullptr);
  header.pszCaption = L"Self-test sheet";
  header.nPages = 2;
  header.ppsp = reinterpret_cast<LPCPROPSHEETPAGEW>(pages);
  HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
  // Wine creates only the first page with the sheet, whatever PSP_PREMATURE says; visiting each page
  // creates the rest, so that every page answers PSM_INDEXTOHWND from the start.
  for (int i = header.nPages - 1; i >= 0; --i) SendMessageW(sheet, PSM_SETCURSEL, i, 0);
  return sheet;
}

}  // namespace selftest

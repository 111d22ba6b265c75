#include "tests/e2e/probe/WindowReader.h"

#include "tests/e2e/probe/RemoteBuffer.h"

#include <commctrl.h>

#include <cstdio>

namespace {

constexpr UINT sendTimeoutMs = 5000;
constexpr LRESULT longestText = 32767;
constexpr int itemTextChars = 260;

bool isClass(HWND window, const wchar_t* name) {
  return CompareStringOrdinal(classOf(window).c_str(), -1, name, -1, TRUE) == CSTR_EQUAL;
}

// One item or sub-item text, through an LVITEMW and its text buffer in the list view's process.
std::wstring listViewText(HWND listView, const RemoteBuffer& remote, int row, int column) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = static_cast<LPWSTR>(remote.at(sizeof(LVITEMW)));
  item.cchTextMax = itemTextChars;
  LRESULT length = 0;
  if (!remote.write(0, &item, sizeof(item)) ||
      !sendWithin(listView, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote.at(0)),
                  length)) {
    return {};
  }
  wchar_t text[itemTextChars] = {};
  remote.read(sizeof(LVITEMW), text, sizeof(text));
  text[itemTextChars - 1] = L'\0';
  return text;
}

int listViewColumns(HWND listView) {
  LRESULT header = 0, columns = 0;
  sendWithin(listView, LVM_GETHEADER, 0, 0, header);
  if (header) sendWithin(reinterpret_cast<HWND>(header), HDM_GETITEMCOUNT, 0, 0, columns);
  return columns > 0 ? static_cast<int>(columns) : 1;
}

std::string jsonRows(const std::vector<std::vector<std::wstring>>& rows) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + jsonTexts(rows[i]);
  return out + "]";
}

// "YYYY-MM-DD HH:MM:SS", or null when the picker holds no time.
std::string pickerTime(HWND picker) {
  RemoteBuffer remote(picker, sizeof(SYSTEMTIME));
  SYSTEMTIME time{};
  LRESULT state = GDT_NONE;
  if (!sendWithin(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(remote.at(0)), state) ||
      state != GDT_VALID || !remote.read(0, &time, sizeof(time))) {
    return "null";
  }
  char text[32];
  std::snprintf(text, sizeof(text), "\"%04u-%02u-%02u %02u:%02u:%02u\"", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute, time.wSecond);
  return text;
}

void describeByClass(HWND window, JsonLine& line) {
  LRESULT value = 0;
  if (isClass(window, L"Button") && sendWithin(window, BM_GETCHECK, 0, 0, value)) {
    line.number("check", static_cast<long long>(value));
  } else if (isClass(window, L"ComboBox")) {
    sendWithin(window, CB_GETCURSEL, 0, 0, value);
    line.number("selection", static_cast<long long>(value)).raw("items", jsonTexts(comboItems(window)));
  } else if (isClass(window, WC_LISTVIEWW)) {
    sendWithin(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED, value);
    line.number("selection", static_cast<long long>(value)).raw("items", jsonRows(listViewRows(window)));
  } else if (isClass(window, DATETIMEPICK_CLASSW)) {
    line.raw("time", pickerTime(window));
  } else if (isClass(window, PROGRESS_CLASSW)) {
    LRESULT low = 0, high = 0;
    sendWithin(window, PBM_GETPOS, 0, 0, value);
    sendWithin(window, PBM_GETRANGE, TRUE, 0, low);
    sendWithin(window, PBM_GETRANGE, FALSE, 0, high);
    line.number("position", static_cast<long long>(value)).raw("range", jsonNumbers({low, high}));
  }
}

}  // namespace

bool sendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  DWORD_PTR answer = 0;
  bool sent = SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, sendTimeoutMs,
                                  &answer) != 0;
  result = static_cast<LRESULT>(answer);
  return sent;
}

std::wstring classOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring textOf(HWND window) {
  LRESULT length = 0;
  if (!sendWithin(window, WM_GETTEXTLENGTH, 0, 0, length) || length <= 0) return {};
  if (length > longestText) length = longestText;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT copied = 0;
  sendWithin(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), copied);
  text.resize(copied > 0 && copied <= length ? static_cast<size_t>(copied) : 0);
  return text;
}

std::vector<std::wstring> comboItems(HWND combo) {
  std::vector<std::wstring> items;
  LRESULT count = 0;
  sendWithin(combo, CB_GETCOUNT, 0, 0, count);
  for (LRESULT i = 0; i < count; ++i) {
    LRESULT length = 0;
    if (!sendWithin(combo, CB_GETLBTEXTLEN, i, 0, length) || length < 0 || length > longestText) {
      items.emplace_back();
      continue;
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = 0;
    sendWithin(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()), copied);
    text.resize(copied > 0 && copied <= length ? static_cast<size_t>(copied) : 0);
    items.push_back(text);
  }
  return items;
}

std::vector<std::vector<std::wstring>> listViewRows(HWND listView) {
  std::vector<std::vector<std::wstring>> rows;
  RemoteBuffer remote(listView, sizeof(LVITEMW) + itemTextChars * sizeof(wchar_t));
  if (!remote.valid()) return rows;
  LRESULT count = 0;
  sendWithin(listView, LVM_GETITEMCOUNT, 0, 0, count);
  int columns = listViewColumns(listView);
  for (int row = 0; row < count; ++row) {
    std::vector<std::wstring> texts;
    for (int column = 0; column < columns; ++column) texts.push_back(listViewText(listView, remote, row, column));
    rows.push_back(texts);
  }
  return rows;
}

std::string jsonHandle(HWND window) {
  char text[16];
  std::snprintf(text, sizeof(text), "\"0x%08lX\"", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
  return text;
}

std::string jsonRect(const RECT& rect) {
  return jsonNumbers({rect.left, rect.top, rect.right, rect.bottom});
}

JsonLine describe(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  JsonLine line;
  line.raw("hwnd", jsonHandle(window))
      .text("class", classOf(window))
      .number("id", GetDlgCtrlID(window))
      .text("text", textOf(window))
      .number("pid", pid)
      .flag("visible", IsWindowVisible(window) != 0)
      .flag("enabled", IsWindowEnabled(window) != 0)
      .raw("rect", jsonRect(outer))
      .raw("client", jsonRect(client));
  describeByClass(window, line);
  return line;
}

/*
 * Shows the timer list in a modal dialog whose rows stand in the order of timerList(), so a row
 * number is also the index of its timer. add, edit and remove copy the list, change the copy and
 * pass it to save, which stores it and fills the rows again. Changes from elsewhere arrive through
 * refreshOpenDialog, a store listener registered while the dialog is open, which finds the window
 * through openDialog.
 */
#include "timers/win32/TimersDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/win32/Controls.h"
#include "res/resource.h"
#include "timers/TimerColumns.h"
#include "timers/win32/TimerEditDialog.h"
#include "timers/win32/TimerStore.h"

namespace timers {

namespace {

constexpr char title[] = "Zelo";  // the caption of the program's message boxes
constexpr char recordingText[] =
    "This timer is recording. Stop its recording first (Record on the Capture page), then change it.";

struct Column {
  const char* title;
  int width;  // pixels
};
// The order matches the cells addRow writes: the first is the item's own text, the others are
// subitems 1 to 5.
constexpr Column columns[] = {
    {"Channel", 95}, {"Date or days", 135}, {"Start", 40}, {"End", 40}, {"File", 190}, {"State", 135},
};

// The open dialog: the store's listener has no other way to it.
HWND openDialog = nullptr;

HWND list(HWND box) { return GetDlgItem(box, IDC_TIMERS_LIST); }

// The search starts at -1, before the first row, and gives -1 when nothing is selected.
int selectedRow(HWND box) {
  return static_cast<int>(SendMessageA(list(box), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void setCell(HWND view, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.iSubItem = column;
  // The structure wants a writable pointer because it also serves for reading text out; here the
  // control only copies from it.
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(view, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void addRow(HWND view, int row, const Timer& timer) {
  const TimerColumns c = timerColumns(timer);
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<char*>(c.channel.c_str());
  // The inserted item carries column 0 only; the other cells can be set once the row exists, at
  // the index the control returned.
  const int at = static_cast<int>(SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  int column = 1;
  for (const std::string* text : {&c.when, &c.start, &c.end, &c.file, &c.state}) setCell(view, at, column++, *text);
}

void enableRowButtons(HWND box) {
  const bool any = selectedRow(box) >= 0;
  enableControl(box, IDC_TIMERS_EDIT, any);
  enableControl(box, IDC_TIMERS_DELETE, any);
}

void selectRow(HWND box, int row) {
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list(box), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  SendMessageA(list(box), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

// The rows again, the selection kept on its row.
void fill(HWND box, int select) {
  HWND view = list(box);
  // Painting is off while the rows are rebuilt, so the list does not flicker through an empty
  // state.
  SendMessageA(view, WM_SETREDRAW, FALSE, 0);
  SendMessageA(view, LVM_DELETEALLITEMS, 0, 0);
  const std::vector<Timer>& timers = timerList();
  for (size_t i = 0; i < timers.size(); ++i) addRow(view, static_cast<int>(i), timers[i]);
  // After the last of five rows is deleted, select is 4 with four timers left and becomes 3; with
  // no timers left it becomes -1 and nothing is selected.
  if (select >= static_cast<int>(timers.size())) select = static_cast<int>(timers.size()) - 1;
  if (select >= 0) selectRow(box, select);
  SendMessageA(view, WM_SETREDRAW, TRUE, 0);
  enableRowButtons(box);
}

void refreshOpenDialog() {
  // The selection is read before fill deletes the rows, as it goes with them.
  if (openDialog) fill(openDialog, selectedRow(openDialog));
}

// The lines of the section that did not read stay in the file as they were: the user is told which.
void showProblems(HWND box) {
  const std::vector<std::string>& problems = timerProblems();
  if (problems.empty()) return;
  std::string text = problems.front() + " (kept as it is in Zelo.ini)";
  if (problems.size() > 1) text += " and " + std::to_string(problems.size() - 1) + " more";
  setControlText(box, IDC_TIMERS_STATUS, text.c_str());
}

void save(HWND box, std::vector<Timer> timers, int select) {
  std::string failure;
  const bool saved = changeTimers(std::move(timers), failure);
  // changeTimers has already refilled the rows through the listener, with the old selection; this
  // fill moves it to the wanted row. It runs after a failed save too, because the list holds the
  // change.
  fill(box, select);
  if (saved) return;
  setControlText(box, IDC_TIMERS_STATUS, failure.c_str());
  MessageBoxA(box, failure.c_str(), title, MB_OK | MB_ICONWARNING);
}

bool refuseRecording(HWND box, int row) {
  // The row test comes first: -1 must not index the list.
  if (row < 0 || timerList()[static_cast<size_t>(row)].state != TimerState::recording) return false;
  MessageBoxA(box, recordingText, title, MB_OK | MB_ICONINFORMATION);
  return true;
}

void add(HWND box) {
  Timer timer = newTimer();
  if (!editTimer(box, timer, -1)) return;
  std::vector<Timer> timers = timerList();
  timers.push_back(timer);
  const int row = static_cast<int>(timers.size()) - 1;
  save(box, std::move(timers), row);
}

void edit(HWND box) {
  const int row = selectedRow(box);
  if (row < 0 || refuseRecording(box, row)) return;
  // A copy, since the list can be replaced while the edit dialog runs its message loop.
  Timer timer = timerList()[static_cast<size_t>(row)];
  // The runner may have started it meanwhile: a recording timer keeps its times.
  if (!editTimer(box, timer, row) || refuseRecording(box, row)) return;
  std::vector<Timer> timers = timerList();
  timers[static_cast<size_t>(row)] = timer;
  save(box, std::move(timers), row);
}

void remove(HWND box) {
  const int row = selectedRow(box);
  if (row < 0 || refuseRecording(box, row)) return;
  std::vector<Timer> timers = timerList();
  timers.erase(timers.begin() + row);
  // The same row number now selects the timer that moved up into the gap.
  save(box, std::move(timers), row);
}

void initialise(HWND box) {
  openDialog = box;
  HWND view = list(box);
  SendMessageA(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const Column& c : columns) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(c.title);
    column.cx = c.width;
    column.iSubItem = index;
    SendMessageA(view, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
  }
  fill(box, timerList().empty() ? -1 : 0);
  showProblems(box);
  addTimersListener(refreshOpenDialog);
}

// Also when the program's end takes the dialog down with it.
void forget() {
  removeTimersListener(refreshOpenDialog);
  openDialog = nullptr;
}

void onNotify(HWND box, const NMHDR& header) {
  if (header.idFrom != IDC_TIMERS_LIST) return;
  // Sent for a lost selection as well as a new one, so the buttons follow both. A double click
  // beside the rows reaches edit, which returns at row -1.
  if (header.code == LVN_ITEMCHANGED) enableRowButtons(box);
  else if (header.code == NM_DBLCLK) edit(box);
}

INT_PTR CALLBACK timersProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(box);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_TIMERS_ADD: add(box); break;
        case IDC_TIMERS_EDIT: edit(box); break;
        case IDC_TIMERS_DELETE: remove(box); break;
        case IDCANCEL: EndDialog(box, IDCANCEL); break;
      }
      return TRUE;
    case WM_NOTIFY:
      onNotify(box, *reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case WM_CLOSE:
      EndDialog(box, IDCANCEL);
      return TRUE;
    // Reached after EndDialog as well, so one place undoes what initialise registered.
    case WM_DESTROY:
      forget();
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void showTimersDialog() {
  if (openDialog) return;  // it is open: its own loop runs it
  DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_TIMERS), app.mainWindow, timersProc, 0);
}

}  // namespace timers

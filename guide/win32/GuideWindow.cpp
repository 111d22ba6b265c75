/*
 * Runs the guide dialog as one set of file-level state: the open window, its channel names, the
 * days on offer and the rows of the chosen day. A refresh rebuilds them in that order, because the
 * rows come from the day selected in the box and their cells look up channel names. The list holds
 * no text of its own: it is told a row count and asks for each cell as it draws. Rows refer to
 * programmes by index into the loaded guide, so a newly read guide must reach the refresh listener
 * before old rows are used again.
 */
#include "guide/win32/GuideWindow.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "base/win32/Controls.h"
#include "channels/ChannelNames.h"
#include "guide/GuideDay.h"
#include "guide/win32/GuideChannelPick.h"
#include "guide/win32/GuideTimers.h"
#include "guide/win32/ProgrammeGuide.h"
#include "platform/AnsiText.h"
#include "platform/UserLanguage.h"
#include "res/resource.h"
#include "schedule/ScheduleRules.h"

namespace guide {

namespace {

constexpr char title[] = "Zelo";  // the caption of the program's message boxes
constexpr char noSelectionText[] = "Choose a programme first.";
constexpr char noTimersText[] = "The timers are not there to record it.";
constexpr char openTitle[] = "Open a guide (XMLTV)";
// Pairs of label and pattern, each ended by a NUL; the literal's own terminator adds the second
// NUL that ends the list.
constexpr char openFilter[] = "XMLTV guides (*.xml, *.xml.gz)\0*.xml;*.xml.gz;*.gz\0All files\0*.*\0";
constexpr DWORD openFlags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
// Local times count units of 100 ns, so a day is 86,400 s * 10,000,000 = 864,000,000,000.
constexpr uint64_t dayTicks = 24ull * 60 * 60 * 10000000;
constexpr size_t mostDays = 62;  // two months of guide is more than grabbers fetch
constexpr const char* weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The values double as sub-item numbers in the list view, so they must keep the order of the
// columns table below.
enum Column { channelColumn, startColumn, endColumn, titleColumn, timerColumn };
struct ColumnHead {
  const char* title;
  int width;  // pixels
};
constexpr ColumnHead columns[] = {{"Channel", 110}, {"Start", 45}, {"End", 45}, {"Title", 330}, {"Timer", 90}};

GuideTimers* timers = nullptr;
HWND window = nullptr;  // the open window: the listeners have no other way to it
std::vector<uint64_t> days;  // the midnights the day box offers
// The position here is the item number in the list view.
std::vector<GuideRow> rows;
std::vector<std::string> names;  // the list's channels, as the rows name them
std::string cellText;           // the text a list view cell was last given: it reads it after the call

HWND list() { return GetDlgItem(window, IDC_GUIDE_LIST); }

// Asked once and kept for the life of the process.
const std::string& language() {
  static const std::string user = platform::userLanguage();
  return user;
}

// Goes by way of calendar fields: 2024-05-03 21:40 becomes 2024-05-03 00:00.
uint64_t midnightOf(uint64_t localTime) {
  platform::LocalTime day = schedule::localFromFileTime(localTime);
  day.hour = day.minute = day.second = day.milliseconds = 0;
  uint64_t midnight = 0;
  schedule::fileTimeFromLocal(day, midnight);
  return midnight;
}

std::string clockText(uint64_t localTime) {
  const platform::LocalTime t = schedule::localFromFileTime(localTime);
  return formatText("%02d:%02d", t.hour, t.minute).chars;
}

std::string dayText(uint64_t midnight) {
  const platform::LocalTime t = schedule::localFromFileTime(midnight);
  return formatText("%s %04d-%02d-%02d", weekdays[t.dayOfWeek % 7], t.year, t.month, t.day).chars;
}

// The reference points into the model and lasts no longer than it does.
const Programme& programmeOf(const GuideModel& model, const GuideRow& row) { return model.programme(row.programme); }

std::string titleOf(const GuideModel& model, const GuideRow& row) {
  return platform::ansiFromUtf8(model.title(programmeOf(model, row), language()));
}

std::string channelText(int channel) {
  // The branches differ in type, so the result is a temporary string that the reference keeps
  // alive to the end of the function. A negative channel turns into a huge index and gets the
  // empty name too.
  const std::string& name = static_cast<size_t>(channel) < names.size() ? names[static_cast<size_t>(channel)] : "";
  return std::to_string(channel) + " - " + name;
}

std::string cell(const GuideModel& model, const GuideRow& row, int column) {
  const Programme& p = programmeOf(model, row);
  switch (column) {
    case channelColumn: return channelText(row.channel);
    case startColumn: return clockText(p.start);
    // A stop that is not after the start leaves the end blank.
    case endColumn: return p.stop > p.start ? clockText(p.stop) : "";
    case titleColumn: return titleOf(model, row);
    case timerColumn:
      return timers ? timers->mark(names[static_cast<size_t>(row.channel)], p.start, p.stop) : std::string();
  }
  return std::string();
}

// The days from the first programme of the list's channels to the last one's.
void findDays(const GuideModel& model, const std::vector<int>& matches) {
  days.clear();
  // Starts crossed over, so that first > last afterwards means no channel had a programme.
  uint64_t first = UINT64_MAX, last = 0;
  for (int match : matches) {
    if (match < 0) continue;
    const ProgrammeRange range = model.programmesOf(static_cast<size_t>(match));
    if (range.empty()) continue;
    first = std::min(first, model.programme(range.begin).start);
    // Takes the ends of the range as the earliest and latest start, which relies on a channel's
    // programmes being ordered by start.
    last = std::max(last, model.programme(range.end - 1).start);
  }
  if (first > last) return;
  // With a first start on Monday 21:40 and a last on Wednesday 01:10, this offers Monday, Tuesday
  // and Wednesday.
  for (uint64_t day = midnightOf(first); day <= last && days.size() < mostDays; day += dayTicks) days.push_back(day);
}

// Searching from -1 includes the first item; the answer is -1 when nothing is selected.
int selectedRow() {
  return static_cast<int>(SendMessageA(list(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void showDescription() {
  const GuideModel* model = loadedGuide();
  const int row = selectedRow();
  std::string text;
  if (model && row >= 0 && static_cast<size_t>(row) < rows.size()) {
    const std::string utf8(model->description(programmeOf(*model, rows[static_cast<size_t>(row)]), language()));
    // The edit control breaks lines at CR LF only.
    for (char c : platform::ansiFromUtf8(utf8)) {
      // Dropping each CR and adding one before each LF turns both "a\nb" and "a\r\nb" into
      // "a\r\nb".
      if (c == '\n') text += '\r';
      if (c != '\r') text += c;
    }
    showPickOf(window, rows[static_cast<size_t>(row)].channel);
  }
  setControlText(window, IDC_GUIDE_DESCRIPTION, text.c_str());
  enableControl(window, IDC_GUIDE_RECORD, row >= 0);
}

void fillRows() {
  const GuideModel* model = loadedGuide();
  const int day = comboSelection(window, IDC_GUIDE_DAY);
  // Replaced before the list view is told anything, since the messages below can send
  // notifications back that read rows.
  rows = model && day >= 0 ? dayRows(*model, guideMatches(), days[static_cast<size_t>(day)]) : std::vector<GuideRow>();
  SendMessageA(list(), LVM_SETITEMCOUNT, rows.size(), 0);
  LVITEMA none{};  // a new day's rows start without a selection
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // Item -1 means every item; the zero state under this mask clears both selection and focus.
  SendMessageA(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  // The new day may have as many rows as the old one, so the redraw is asked for outright.
  InvalidateRect(list(), nullptr, TRUE);
  showDescription();
}

// The day box again for the guide as it is now, the day chosen kept where the guide still has it.
void fillDays() {
  // Read before the box is emptied and days rebuilt, as the index means something only against the
  // old days.
  const int chosen = comboSelection(window, IDC_GUIDE_DAY);
  const uint64_t keep = chosen >= 0 && static_cast<size_t>(chosen) < days.size() ? days[static_cast<size_t>(chosen)]
                                                                                 : midnightOf(schedule::wholeMinutes(platform::localTime()));
  HWND box = GetDlgItem(window, IDC_GUIDE_DAY);
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  if (const GuideModel* model = loadedGuide()) findDays(*model, guideMatches());
  else days.clear();
  // The first day stands in when the one to keep is gone; -1 leaves an empty box unselected.
  int select = days.empty() ? -1 : 0;
  for (size_t i = 0; i < days.size(); ++i) {
    addComboItem(box, dayText(days[i]).c_str(), static_cast<LPARAM>(i));
    if (days[i] == keep) select = static_cast<int>(i);
  }
  SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

void refresh() {
  if (!window) return;
  names = app.channels ? channelNames(*app.channels) : std::vector<std::string>();
  setControlText(window, IDC_GUIDE_STATUS, guideMessage().c_str());
  fillDays();
  fillPicks(window);
  fillRows();
}

// Repainting is enough: each visible cell is asked for again, and the timer column then fetches
// its mark afresh.
void remark() {
  if (window) InvalidateRect(list(), nullptr, FALSE);
}

// Silent on success; every other way out ends in the message box with its reason.
void record() {
  const GuideModel* model = loadedGuide();
  const int row = selectedRow();
  std::string refusal;
  if (!model || row < 0 || static_cast<size_t>(row) >= rows.size()) {
    refusal = noSelectionText;
  } else if (!timers) {
    refusal = noTimersText;
  } else {
    const GuideRow& r = rows[static_cast<size_t>(row)];
    const Programme& p = programmeOf(*model, r);
    if (timers->record(r.channel, names[static_cast<size_t>(r.channel)], p.start, p.stop, titleOf(*model, r), refusal))
      return;
  }
  MessageBoxA(window, refusal.c_str(), title, MB_OK | MB_ICONWARNING);
}

void openFile() {
  char file[guideFileSize];
  // The dialog opens on the present guide file, and the same buffer receives the choice.
  lstrcpynA(file, app.guideFile, sizeof file);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = window;
  dialog.lpstrFilter = openFilter;
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrTitle = openTitle;
  dialog.Flags = openFlags;
  if (!GetOpenFileNameA(&dialog)) return;
  chooseGuideFile(file);
}

void giveCell(NMLVDISPINFOA& info) {
  LVITEMA& item = info.item;
  const GuideModel* model = loadedGuide();
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
  // Emptied first, so an item beyond rows, or one asked for without a guide, shows blank.
  item.pszText[0] = '\0';
  if (!model || item.iItem < 0 || static_cast<size_t>(item.iItem) >= rows.size()) return;
  cellText = cell(*model, rows[static_cast<size_t>(item.iItem)], item.iSubItem);
  lstrcpynA(item.pszText, cellText.c_str(), item.cchTextMax);
}

void onNotify(const NMHDR& header) {
  if (header.idFrom != IDC_GUIDE_LIST) return;
  if (header.code == LVN_GETDISPINFOA) giveCell(*reinterpret_cast<NMLVDISPINFOA*>(const_cast<NMHDR*>(&header)));
  else if (header.code == LVN_ITEMCHANGED) showDescription();
  else if (header.code == NM_DBLCLK) record();
}

// Setting a combo box's selection from code sends no CBN_SELCHANGE, so fillRows runs here for the
// user's choice only and refresh has to call it itself.
void onCommand(int control, int notification) {
  switch (control) {
    case IDC_GUIDE_DAY:
      if (notification == CBN_SELCHANGE) fillRows();
      break;
    case IDC_GUIDE_CHANNEL:
      if (notification == CBN_SELCHANGE) showChosenPick(window);
      break;
    case IDC_GUIDE_SOURCE:
      if (notification == CBN_SELCHANGE) takePick(window);
      break;
    case IDC_GUIDE_OPEN: openFile(); break;
    case IDC_GUIDE_RECORD: record(); break;
    case IDCANCEL: EndDialog(window, IDCANCEL); break;
  }
}

void initialise(HWND box) {
  // Must come first: list() and refresh() both work through it.
  window = box;
  HWND view = list();
  SendMessageA(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const ColumnHead& c : columns) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(c.title);
    column.cx = c.width;
    column.iSubItem = index;
    SendMessageA(view, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
  }
  addGuideListener(refresh);
  refresh();
}

// Clearing the window makes remark do nothing and lets showGuideWindow open a new one; the
// listener goes too, so later readings no longer call in here.
void forget() {
  removeGuideListener(refresh);
  window = nullptr;
  rows.clear();
}

INT_PTR CALLBACK guideProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(box);
      return TRUE;
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      onNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case WM_CLOSE:
      EndDialog(box, IDCANCEL);
      return TRUE;
    case WM_DESTROY:
      forget();
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void setGuideTimers(GuideTimers* given) { timers = given; }

void guideTimersChanged() { remark(); }

void showGuideWindow() {
  if (window) return;  // it is open: its own loop runs it
  // Modal: the call runs its own message loop until EndDialog, and guide readings still arrive
  // meanwhile through the listener.
  DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_GUIDE), app.mainWindow, guideProc, 0);
}

}  // namespace guide

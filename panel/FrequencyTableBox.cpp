#include "panel/FrequencyTableBox.h"

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "base/win32/Controls.h"
#include "channels/FrequencyTableLookup.h"
#include "channels/FrequencyTables.h"
#include "res/resource.h"

namespace {

constexpr int noTable = -1;
constexpr const char* noTableName = "None";
constexpr const char* programTitle = "Zelo";
constexpr int frequencyFieldSize = 64;
constexpr int droppedWidthUnits = 110;  // dialog units: the longest plan name with the scroll bar

int tableIndex = noTable;

// Digits only without a table, as the field has always been; with one it takes a channel's name too.
void setFrequencyFieldStyle(HWND page) {
  HWND field = GetDlgItem(page, IDC_TV_FREQUENCY);
  LONG style = GetWindowLongA(field, GWL_STYLE);
  SetWindowLongA(field, GWL_STYLE, chosenFrequencyTable() ? style & ~ES_NUMBER : style | ES_NUMBER);
}

}  // namespace

void fillFrequencyTableBox(HWND page) {
  HWND box = GetDlgItem(page, IDC_TV_TABLE);
  addComboItem(box, noTableName, noTable);
  for (int i = 0; i < frequencyTableCount(); ++i) addComboItem(box, frequencyTable(i)->name, i);
  // The box is narrow where the page had room for it; its list opens wide enough for every name.
  RECT dropped{0, 0, droppedWidthUnits, 0};
  MapDialogRect(page, &dropped);
  SendMessageA(box, CB_SETDROPPEDWIDTH, dropped.right, 0);
  tableIndex = findFrequencyTable(app.frequencyTable);
  SendMessageA(box, CB_SETCURSEL, tableIndex + 1, 0);
  setFrequencyFieldStyle(page);
}

// A channel name typed under the table left behind becomes its number first: the digits-only field of
// "None" would read the name as 0.
void onFrequencyTableChosen(HWND page) {
  if (const FrequencyTable* previous = chosenFrequencyTable()) {
    char text[frequencyFieldSize];
    GetDlgItemTextA(page, IDC_TV_FREQUENCY, text, sizeof text);
    const FrequencyEntry entry = readFrequencyEntry(*previous, text);
    if (entry.kind == FrequencyEntry::channel) setSignedField(page, IDC_TV_FREQUENCY, entry.frequency);
  }
  // The setting takes the table's name; an unknown name read at start stays stored until a choice here.
  HWND box = GetDlgItem(page, IDC_TV_TABLE);
  LRESULT item = SendMessageA(box, CB_GETCURSEL, 0, 0);
  tableIndex = static_cast<int>(SendMessageA(box, CB_GETITEMDATA, item, 0));
  const FrequencyTable* table = chosenFrequencyTable();
  lstrcpynA(app.frequencyTable, table ? table->name : noTableName, frequencyTableNameSize);
  setFrequencyFieldStyle(page);
}

const FrequencyTable* chosenFrequencyTable() { return frequencyTable(tableIndex); }

bool resolveFrequencyField(HWND page) {
  const FrequencyTable* table = chosenFrequencyTable();
  if (!table) return true;
  char text[frequencyFieldSize];
  GetDlgItemTextA(page, IDC_TV_FREQUENCY, text, sizeof text);
  const FrequencyEntry entry = readFrequencyEntry(*table, text);
  if (entry.kind == FrequencyEntry::number) return true;
  if (entry.kind == FrequencyEntry::channel) {
    setSignedField(page, IDC_TV_FREQUENCY, entry.frequency);
    return true;
  }
  MessageBoxA(GetAncestor(page, GA_ROOT), formatText("Unknown channel: %s", text).chars, programTitle,
              MB_OK | MB_ICONEXCLAMATION);
  return false;
}

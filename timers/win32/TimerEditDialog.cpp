/*
 * Runs the modal dialog that edits one timer on a private copy. editTimer puts the copy into an
 * Editing on its stack and passes its address to the window, where initialise fills the controls
 * from it and later messages find it again. Changes of channel, date or start rewrite the file
 * name through followFields as long as fileFollows holds. On OK the fields are read back and
 * checked against the live list, and only an accepted timer goes back through Editing to the
 * caller.
 */
#include "timers/win32/TimerEditDialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/win32/Controls.h"
#include "capture/CaptureFileName.h"
#include "channels/ChannelNames.h"
#include "res/resource.h"
#include "timers/ProgrammeTimer.h"
#include "timers/TimerChannel.h"
#include "timers/TimerFileName.h"
#include "timers/TimerRules.h"
#include "timers/win32/PickerTime.h"
#include "timers/win32/TimerStore.h"

namespace timers {

namespace {

constexpr char dateFormat[] = "yyyy-MM-dd";
constexpr char clockFormat[] = "HH:mm";
constexpr char title[] = "Zelo";  // the caption of the program's message boxes
constexpr char sameMinuteText[] = "The start and the end are the same minute.";
constexpr char noChannelText[] = "Choose the timer's channel.";
constexpr uint64_t hourTicks = 60 * minuteTicks;
// The row in the repeat box is the index into this array: fillRepeats adds the rows in this order
// and fromFields reads the choice back by it, so row 2 is mondayToFriday.
constexpr Repeat repeats[] = {Repeat::once, Repeat::daily, Repeat::mondayToFriday, Repeat::weekly};

struct Editing {
  Timer timer;
  int replacing = -1;
  bool fileFollows = true;  // the file is the default name, and follows the fields
  bool updating = false;    // the program itself writes a field: its notification is not the user's
};

std::string captureFileNow() { return app.captureFileName ? app.captureFileName->getBaseName() : app.captureFile; }

std::string channelNameAt(int number) {
  const std::vector<std::string> names = channelNames(*app.channels);
  return number >= 0 && static_cast<size_t>(number) < names.size() ? names[static_cast<size_t>(number)] : "";
}

int chosenChannel(HWND box) {
  const int item = comboSelection(box, IDC_TIMER_CHANNEL);
  if (item < 0) return -1;
  return static_cast<int>(SendDlgItemMessageA(box, IDC_TIMER_CHANNEL, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
}

// The buffer has one place more than the text, for the terminator GetDlgItemTextA writes, and is
// then cut back so that the string does not hold it.
std::string fieldText(HWND box, int control) {
  const int length = GetWindowTextLengthA(GetDlgItem(box, control));
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetDlgItemTextA(box, control, &text[0], length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// The timer as the fields give it; false with the reason when they give none.
bool fromFields(HWND box, Editing& editing, Timer& timer, std::string& refusal) {
  // Starting from the edited timer carries over whatever the dialog has no control for.
  timer = editing.timer;
  timer.channelNumber = chosenChannel(box);
  if (timer.channelNumber < 0) {
    refusal = noChannelText;
    return false;
  }
  timer.channelName = channelNameAt(timer.channelNumber);
  if (!setTimes(timer, pickedMidnight(box, IDC_TIMER_DATE), pickedMinutes(box, IDC_TIMER_START),
                pickedMinutes(box, IDC_TIMER_END))) {
    refusal = sameMinuteText;
    return false;
  }
  const int repeat = comboSelection(box, IDC_TIMER_REPEAT);
  timer.repeat = repeat >= 0 && repeat < static_cast<int>(std::size(repeats)) ? repeats[repeat] : Repeat::once;
  timer.file = fieldText(box, IDC_TIMER_FILE);
  timer.shutdown = isChecked(box, IDC_TIMER_SHUTDOWN);
  return true;
}

// Setting an edit control's text sends EN_CHANGE before the call returns. The flag is up for just
// that time; without it onCommand would take the program's own name for a typed one and stop
// following.
void writeFile(HWND box, Editing& editing, const std::string& file) {
  editing.updating = true;
  setControlText(box, IDC_TIMER_FILE, file.c_str());
  editing.updating = false;
}

// The default name of the channel, the date and the start as the fields have them now.
void followFields(HWND box, Editing& editing) {
  if (!editing.fileFollows) return;
  const int channel = chosenChannel(box);
  if (channel < 0) return;
  // 20:15 on the picked date is its midnight plus 1215 times minuteTicks.
  const uint64_t start = pickedMidnight(box, IDC_TIMER_DATE) +
                         static_cast<uint64_t>(pickedMinutes(box, IDC_TIMER_START)) * minuteTicks;
  writeFile(box, editing, defaultTimerFile(captureFileNow(), channelNameAt(channel), start));
}

void fillChannels(HWND box, const Timer& timer) {
  HWND combo = GetDlgItem(box, IDC_TIMER_CHANNEL);
  const std::vector<std::string> names = channelNames(*app.channels);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string item = std::to_string(i) + " - " + names[i];
    addComboItem(combo, item.c_str(), static_cast<LPARAM>(i));
  }
  const TimerChannel found = findTimerChannel(timer, names);
  // Uses the channel number as the row, which holds while the rows stand in the order they were
  // added.
  if (found.number >= 0) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(found.number), 0);
}

void fillRepeats(HWND box, Repeat chosen) {
  HWND combo = GetDlgItem(box, IDC_TIMER_REPEAT);
  for (size_t i = 0; i < std::size(repeats); ++i) {
    addComboItem(combo, repeatName(repeats[i]), static_cast<LPARAM>(i));
    if (repeats[i] == chosen) SendMessageA(combo, CB_SETCURSEL, i, 0);
  }
}

void initialise(HWND box, Editing& editing) {
  // Stored first, because filling the controls can already send notifications, and onCommand needs
  // the Editing to tell the program's writes from the user's.
  SetWindowLongPtrA(box, DWLP_USER, reinterpret_cast<LONG_PTR>(&editing));
  const Timer& timer = editing.timer;
  SendDlgItemMessageA(box, IDC_TIMER_DATE, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(dateFormat));
  SendDlgItemMessageA(box, IDC_TIMER_START, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(clockFormat));
  SendDlgItemMessageA(box, IDC_TIMER_END, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(clockFormat));
  fillChannels(box, timer);
  showPickedTime(box, IDC_TIMER_DATE, timer.start);
  showPickedTime(box, IDC_TIMER_START, timer.start);
  showPickedTime(box, IDC_TIMER_END, timer.end);
  fillRepeats(box, timer.repeat);
  // Nothing records whether a stored name was typed, so it is compared with the default for the
  // timer's own values: equal means it goes on following.
  editing.fileFollows = timer.file == defaultTimerFile(captureFileNow(), timer.channelName, timer.start);
  SendDlgItemMessageA(box, IDC_TIMER_FILE, EM_LIMITTEXT, longestFilePath, 0);
  writeFile(box, editing, timer.file);
  setChecked(box, IDC_TIMER_SHUTDOWN, timer.shutdown);
}

void accept(HWND box, Editing& editing) {
  Timer timer;
  std::string refusal;
  if (fromFields(box, editing, timer, refusal)) {
    // The list is read at the moment of OK, not when the dialog opened, so changes made by the
    // runner meanwhile count.
    const Check check = checkTimer(timer, timerList(), editing.replacing, timerNow());
    if (check.accepted) {
      editing.timer = timer;
      EndDialog(box, IDOK);
      return;
    }
    refusal = check.message;
  }
  MessageBoxA(box, refusal.c_str(), title, MB_OK | MB_ICONWARNING);
}

void onCommand(HWND box, Editing& editing, int control, int notification) {
  switch (control) {
    case IDOK: accept(box, editing); break;
    case IDCANCEL: EndDialog(box, IDCANCEL); break;
    case IDC_TIMER_CHANNEL:
      if (notification == CBN_SELCHANGE) followFields(box, editing);
      break;
    case IDC_TIMER_FILE:
      // A name the user typed is kept; an emptied field takes the default again.
      if (notification == EN_CHANGE && !editing.updating) {
        editing.fileFollows = GetWindowTextLengthA(GetDlgItem(box, IDC_TIMER_FILE)) == 0;
        if (editing.fileFollows) followFields(box, editing);
      }
      break;
  }
}

INT_PTR CALLBACK timerEditProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_INITDIALOG, so the handlers below test it.
  auto* editing = reinterpret_cast<Editing*>(GetWindowLongPtrA(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      initialise(box, *reinterpret_cast<Editing*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (editing) onCommand(box, *editing, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // The end picker is left out because the default name does not depend on the end.
      if (editing && header->code == DTN_DATETIMECHANGE &&
          (header->idFrom == IDC_TIMER_DATE || header->idFrom == IDC_TIMER_START))
        followFields(box, *editing);
      return TRUE;
    }
    case WM_CLOSE:
      EndDialog(box, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

Timer newTimer() {
  Timer timer;
  timer.channelNumber = app.currentChannel;
  timer.channelName = channelNameAt(app.currentChannel);
  const uint64_t now = timerNow();
  // At 20:17 the remainder is 17 minutes, giving 20:00 plus an hour, 21:00; at exactly 20:00 the
  // remainder is 0 and the result is 21:00 too, so the start is later than now.
  timer.start = now - now % hourTicks + hourTicks;  // file times count hours from a whole hour
  timer.end = timer.start + hourTicks;
  timer.file = defaultTimerFile(captureFileNow(), timer.channelName, timer.start);
  return timer;
}

bool editTimer(HWND owner, Timer& timer, int replacing) {
  Editing editing;
  editing.timer = timer;
  editing.replacing = replacing;
  // editing may live on this stack because the call returns only after the dialog has closed. A
  // dialog that could not be created gives -1, which counts as a cancel here and leaves the
  // caller's timer untouched.
  if (DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_TIMER_EDIT), owner, timerEditProc,
                      reinterpret_cast<LPARAM>(&editing)) != IDOK)
    return false;
  timer = editing.timer;
  return true;
}

}  // namespace timers

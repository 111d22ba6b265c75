#include "panel/SchedulerPage.h"

#include <commctrl.h>

#include <optional>

#include "base/AppState.h"
#include "base/win32/Controls.h"
#include "base/win32/Shell.h"
#include "panel/ChannelBox.h"
#include "res/resource.h"
#include "schedule/ScheduleRules.h"
#include "schedule/win32/Schedule.h"
#include "schedule/win32/ScheduleView.h"

namespace {

constexpr char pickerFormat[] = "dd/MM/yy  HH:mm";

HWND schedulerPage;
// Set while the program itself writes the pickers and the Duration field: their notifications are the
// program's own, not the user's.
bool updating;

SYSTEMTIME toSystemTime(const platform::LocalTime& t) {
  return {static_cast<WORD>(t.year), static_cast<WORD>(t.month), static_cast<WORD>(t.dayOfWeek),
          static_cast<WORD>(t.day), static_cast<WORD>(t.hour), static_cast<WORD>(t.minute),
          static_cast<WORD>(t.second), static_cast<WORD>(t.milliseconds)};
}

platform::LocalTime fromSystemTime(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

uint64_t pickerTime(int control) {
  SYSTEMTIME time{};
  SendDlgItemMessageA(schedulerPage, control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return schedule::wholeMinutes(fromSystemTime(time));
}

void showInPicker(int control, uint64_t fileTime) {
  SYSTEMTIME time = toSystemTime(schedule::localFromFileTime(fileTime));
  SendDlgItemMessageA(schedulerPage, control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

template <typename Write>
void writeAsTheProgram(Write write) {
  const bool outer = updating;
  updating = true;
  write();
  updating = outer;
}

class ScheduleFields : public ScheduleView {
 public:
  uint64_t startPicked() override { return pickerTime(IDC_SCHEDULE_START); }
  uint64_t endPicked() override { return pickerTime(IDC_SCHEDULE_END); }
  uint32_t durationEntered() override { return unsignedField(schedulerPage, IDC_SCHEDULE_DURATION); }
  void showEnd(uint64_t end) override {
    writeAsTheProgram([end] { showInPicker(IDC_SCHEDULE_END, end); });
  }
  void showDuration(int32_t minutes) override {
    writeAsTheProgram([minutes] { setSignedField(schedulerPage, IDC_SCHEDULE_DURATION, minutes); });
  }
  void showActivated(bool on) override { setChecked(schedulerPage, IDC_SCHEDULE_ACTIVATE, on); }
  void allowActivation(bool allowed) override { enableControl(schedulerPage, IDC_SCHEDULE_ACTIVATE, allowed); }
};

// The scheduled recording's channel box keeps the schedule's channel.
class ScheduleChannelBox : public ChannelBox {
 public:
  using ChannelBox::ChannelBox;
  int selectionAfterRefill() const override { return app.scheduleChannel; }
  void showCurrent(int, int) override {}
};

ScheduleFields fields;
std::optional<ScheduleChannelBox> channelBox;

void showInStatusLine(const char* text) { setControlText(schedulerPage, IDC_SCHEDULE_STATUS, text); }

void initialise(HWND page) {
  schedulerPage = page;
  writeAsTheProgram([page] {
    SendDlgItemMessageA(page, IDC_SCHEDULE_START, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(pickerFormat));
    SendDlgItemMessageA(page, IDC_SCHEDULE_END, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(pickerFormat));
    showInPicker(IDC_SCHEDULE_START, app.scheduleStart);
    showInPicker(IDC_SCHEDULE_END, app.scheduleEnd);
    setChecked(page, IDC_SCHEDULE_SHUTDOWN, app.shutdownAfterSchedule != 0);
  });
  setScheduleStatusSink(showInStatusLine);
  setScheduleView(&fields);
  channelBox.emplace(GetDlgItem(page, IDC_SCHEDULE_CHANNEL));
  addChannelPicker(*channelBox);
}

void release() {
  removeChannelPicker(*channelBox);
  channelBox.reset();
  setScheduleView(nullptr);
  setScheduleStatusSink(nullptr);
  schedulerPage = nullptr;
}

// Any touch of the times switches an active schedule off; Activate is ticked again once the verdict allows.
void timesTouched(bool durationFromTimes) {
  if (updating) return;
  if (app.scheduleEnabled) toggleSchedule(true);
  validateSchedule(durationFromTimes);
}

void onCommand(HWND page, int control, int code) {
  switch (control) {
    case IDC_SCHEDULE_ACTIVATE:
      toggleSchedule(true);
      break;
    case IDC_SCHEDULE_DURATION:
      if (code == EN_SETFOCUS) selectAllLater(page, control);
      timesTouched(false);
      break;
    case IDC_SCHEDULE_CHANNEL:
      if (code == CBN_SELCHANGE) app.scheduleChannel = comboSelection(page, control);
      break;
    // The box decides the end of the programme it is ticked for; the exit takes it from here as well.
    case IDC_SCHEDULE_SHUTDOWN:
      app.shutdownAfterSchedule = isChecked(page, control);
      break;
  }
}

}  // namespace

INT_PTR CALLBACK schedulerPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(page);
      return TRUE;
    case WM_DESTROY:
      release();
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == IDC_SCHEDULE_START || header->idFrom == IDC_SCHEDULE_END) timesTouched(true);
      return TRUE;
    }
    case WM_COMMAND:
      onCommand(page, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

void collectSchedulerPageValues() {
  app.shutdownAfterSchedule = isChecked(schedulerPage, IDC_SCHEDULE_SHUTDOWN);
}

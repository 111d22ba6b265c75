#include "panel/TvPage.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <cstdio>
#include <memory>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "base/win32/Controls.h"
#include "base/win32/Shell.h"
#include "card/TvCard.h"
#include "channels/Channel.h"
#include "channels/win32/ChannelEditing.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelScan.h"
#include "channels/win32/ChannelSwitching.h"
#include "channels/FrequencyTables.h"
#include "channels/ScanRun.h"
#include "panel/FrequencyTableBox.h"
#include "panel/ListViewAdapter.h"
#include "res/resource.h"

namespace {

constexpr int frequencyTextSize = 16;
constexpr int nameFieldLength = 63;
constexpr int scrollToEnd = 0x7FFF;
constexpr COLORREF progressBackground = RGB(0, 0, 0);
constexpr COLORREF progressBar = RGB(255, 255, 0);
constexpr char scanNotStartedText[] = "Cannot scan: no thread could be started";

HWND tvPage;
int selectedChannel;
bool stopRequested;  // the scan was asked to stop and is finishing the search in progress
std::unique_ptr<ListViewAdapter> adapter;
char frequencyTexts[ChannelList::capacity][frequencyTextSize];

// The buttons that need a tuner: "NONE" in the tuner box disables them.
const int tunerButtons[] = {IDC_TV_CLEAR_ALL, IDC_TV_SCAN, IDC_TV_NEW, IDC_TV_DELETE, IDC_TV_APPLY};

// The editing fields that hold a number of the channel, shown by showChannel and stored back by Apply.
struct NumberField {
  int control;
  int32_t (Channel::*get)() const;
  void (Channel::*set)(int32_t);
};
const NumberField numberFields[] = {
    {IDC_TV_FREQUENCY, &Channel::frequency, &Channel::setFrequency},
    {IDC_TV_VOLUME, &Channel::volumePercent, &Channel::setVolumePercent},
    {IDC_TV_BRIGHTNESS, &Channel::brightnessPercent, &Channel::setBrightnessPercent},
    {IDC_TV_CONTRAST, &Channel::contrastPercent, &Channel::setContrastPercent},
    {IDC_TV_SATURATION, &Channel::saturationPercent, &Channel::setSaturationPercent},
};

HWND listView() { return GetDlgItem(tvPage, IDC_TV_CHANNELS); }
// Until the scan thread has ended, including the search it finishes after a stop.
bool scanRunning() { return scanning || stopRequested; }
void redrawRow(int row) { SendMessageA(listView(), LVM_UPDATE, row, 0); }

const char* channelCellText(int row, int column) {
  if (row < 0 || row >= app.channels->count()) return "";
  const Channel& channel = *app.channels->get(row);
  if (column == 1) return channel.name();
  if (column == 2) {
    snprintf(frequencyTexts[row], frequencyTextSize, "%i", static_cast<int>(channel.frequency()));
    return frequencyTexts[row];
  }
  return "";
}

void showChannel(int index) {
  selectedChannel = index;
  enableControl(tvPage, IDC_TV_APPLY, index != 0);
  enableControl(tvPage, IDC_TV_DELETE, index != 0);
  setSignedField(tvPage, IDC_TV_NUMBER, index);
  const Channel& channel = *app.channels->get(index);
  setControlText(tvPage, IDC_TV_NAME, channel.name());
  for (const NumberField& field : numberFields) setSignedField(tvPage, field.control, (channel.*field.get)());
  adapter->selectRow(index);
  // Selecting rows during a scan must not retune the tuner under it.
  if (isChecked(tvPage, IDC_TV_VIEW_CHANNEL) && !scanRunning()) applyChannel(index);
}

void onChannelClicked(int row) {
  if (row >= 0 && row < app.channels->count()) showChannel(row);
}

void deleteChannelRow(int index, bool keepSelection) {
  // After Clear All the index shown may name no channel any more: there is nothing to delete or show.
  if (index < 1 || index >= app.channels->count()) return;
  removeChannelEntry(index);
  int count = app.channels->count();
  SendMessageA(listView(), LVM_DELETEITEM, count, 0);
  redrawRow(index);
  if (index >= count) --index;
  if (!keepSelection) showChannel(index);
}

void fillBox(int control, int count, const char* (*name)(int), int selected) {
  HWND box = GetDlgItem(tvPage, control);
  for (int i = 0; i < count; ++i) addComboItem(box, name(i), i);
  SendMessageA(box, CB_SETCURSEL, selected, 0);
}

void initialise(HWND page) {
  tvPage = page;
  adapter = std::make_unique<ListViewAdapter>(GetDlgItem(page, IDC_TV_CHANNELS), channelCellText, onChannelClicked);
  adapter->setExtendedStyle(LVS_EX_FULLROWSELECT);
  adapter->addColumn(0, "N", 20, LVCFMT_RIGHT);
  adapter->addColumn(1, "Name", 130, LVCFMT_LEFT);
  adapter->addColumn(2, "Freq", 45, LVCFMT_RIGHT);
  for (int i = 0; i < app.channels->count(); ++i) adapter->insertRow(i, formatText("%i", i).chars);
  fillBox(IDC_TV_TUNER, app.card->tunerCount(), [](int i) { return app.card->tunerName(i); }, app.tunerType);
  fillBox(IDC_TV_STANDARD, app.card->standardCount(), [](int i) { return app.card->standardName(i); },
          app.videoStandard);
  fillFrequencyTableBox(page);
  HWND progress = GetDlgItem(page, IDC_TV_PROGRESS);
  // A themed progress bar draws in the theme's colours and ignores the black and yellow.
  SetWindowTheme(progress, L" ", L" ");
  const ScanPlan fullBand = ScanPlan::fullBand();
  PostMessageA(progress, PBM_SETRANGE, 0, MAKELPARAM(fullBand.progressLow(), fullBand.progressHigh()));
  PostMessageA(progress, PBM_SETPOS, 0, 0);
  PostMessageA(progress, PBM_SETBKCOLOR, 0, progressBackground);
  PostMessageA(progress, PBM_SETBARCOLOR, 0, progressBar);
  // Until a channel is shown there is nothing for Apply or Delete to act on.
  enableControl(page, IDC_TV_APPLY, false);
  enableControl(page, IDC_TV_DELETE, false);
  // Start-up has set the card's switches before the page existed.
  setChecked(page, IDC_TV_ALT_ADDRESS, app.altTunerAddress != 0);
  setChecked(page, IDC_TV_HIGH_QUALITY, app.highQuality != 0);
}

// Appends name (nullptr: "Channel<n>") with the frequency, shows it without switching while a scan runs,
// and rebuilds the channel pickers; a full list is refused with a word in the status line (false).
bool addChannel(uint32_t frequency, const char* name = nullptr) {
  const int n = app.channels->count();
  const Text numbered = formatText("Channel%i", n);
  auto channel = std::make_unique<Channel>(name ? name : numbered.chars, static_cast<int32_t>(frequency));
  if (!appendChannelEntry(channel.get())) {
    setControlText(tvPage, IDC_TV_SCAN_STATUS, "Channel list full");
    return false;
  }
  channel.release();
  adapter->insertRow(n, formatText("%i", n).chars);
  adapter->selectRow(n);
  SendMessageA(listView(), LVM_SCROLL, 0, scrollToEnd);
  showChannel(n);
  rebuildChannelLists();
  return true;
}

// The scan was asked to stop: the Scan button stays disabled and the status line says so until it has ended.
void stopScan() {
  enableControl(tvPage, IDC_TV_SCAN, false);
  setControlText(tvPage, IDC_TV_SCAN_STATUS, "Waiting for scanning to stop !");
  stopRequested = true;
  scanning = 0;
}

// The scan thread has ended: the Scan button comes back unchecked, and enabled unless the tuner is "NONE".
void scanEnded() {
  stopRequested = false;
  setChecked(tvPage, IDC_TV_SCAN, false);
  enableControl(tvPage, IDC_TV_SCAN, app.tunerType != 0);
}

// The page's side of the scan: it owns the bar, the status line and the list the stations go into.
class PageScanReport : public ScanReport {
 public:
  void progress(int position, const Text& status) override {
    PostMessageA(GetDlgItem(tvPage, IDC_TV_PROGRESS), PBM_SETPOS, position, 0);
    // Once a stop was asked for, the waiting text stays until the scan has ended.
    if (scanning) setControlText(tvPage, IDC_TV_SCAN_STATUS, status.chars);
  }
  Append found(uint32_t frequency, const char* name, bool onlyIfNew) override {
    if (onlyIfNew && stationListed(*app.channels, static_cast<int32_t>(frequency))) return Append::listed;
    return addChannel(frequency, name) ? Append::added : Append::full;
  }
  void ended(int found, bool full) override {
    PostMessageA(GetDlgItem(tvPage, IDC_TV_PROGRESS), PBM_SETPOS, 0, 0);
    // After a refusal the status line keeps saying why the scan ended.
    if (!full) setControlText(tvPage, IDC_TV_SCAN_STATUS, formatText("%i channels found", found).chars);
    scanEnded();
  }
};

PageScanReport scanReport;

void startScan() {
  const FrequencyTable* table = chosenFrequencyTable();
  const ScanPlan plan = table ? ScanPlan::overTable(*table) : ScanPlan::fullBand();
  PostMessageA(GetDlgItem(tvPage, IDC_TV_PROGRESS), PBM_SETRANGE, 0,
               MAKELPARAM(plan.progressLow(), plan.progressHigh()));
  if (startChannelScan(plan, scanReport)) return;
  scanEnded();
  setControlText(tvPage, IDC_TV_SCAN_STATUS, scanNotStartedText);
}

void applyFields() {
  int i = signedField(tvPage, IDC_TV_NUMBER);
  if (i < 0 || i >= app.channels->count()) return;
  if (!resolveFrequencyField(tvPage)) return;
  Channel& channel = *app.channels->get(i);
  char name[nameFieldLength + 1];
  GetDlgItemTextA(tvPage, IDC_TV_NAME, name, sizeof name);
  channel.setName(name);
  for (const NumberField& field : numberFields) (channel.*field.set)(signedField(tvPage, field.control));
  if (isChecked(tvPage, IDC_TV_VIEW_CHANNEL)) applyChannel(i);
  redrawRow(i);
  rebuildChannelLists();
}

void onScanButton() {
  if (!scanRunning()) startScan();
  else stopScan();
}

// Apply and Delete come back only with a tuner channel shown, so that Apply cannot write the fields into
// the external input; Scan stays disabled while a stopped scan finishes, so no second scan starts.
bool enabledWithTuner(int button) {
  if (button == IDC_TV_APPLY || button == IDC_TV_DELETE) return selectedChannel != 0;
  if (button == IDC_TV_SCAN) return !stopRequested;
  return true;
}

void onTunerChosen() {
  app.tunerType = comboSelection(tvPage, IDC_TV_TUNER);
  app.card->setTunerType(app.tunerType);
  for (int button : tunerButtons) enableControl(tvPage, button, app.tunerType != 0 && enabledWithTuner(button));
}

void clearAll() {
  // Every tuner channel goes, so the external input ends up current: switching to it first spares a retune
  // for each removal of the channel that took the current one's place.
  applyChannel(0);
  int n = app.channels->count();
  for (int i = 0; i < n; ++i) deleteChannelRow(1, true);
  rebuildChannelLists();
}

void onCommand(int control, int code) {
  switch (control) {
    case IDC_TV_NAME:
    case IDC_TV_FREQUENCY:
      if (code == EN_SETFOCUS) selectAllLater(tvPage, control);
      break;
    case IDC_TV_NEW: addChannel(0); break;
    case IDC_TV_APPLY: applyFields(); break;
    case IDC_TV_SCAN: onScanButton(); break;
    case IDC_TV_TUNER:
      if (code == CBN_SELCHANGE) onTunerChosen();
      break;
    case IDC_TV_DELETE:
      deleteChannelRow(selectedChannel, false);
      rebuildChannelLists();
      break;
    case IDC_TV_CLEAR_ALL: clearAll(); break;
    case IDC_TV_STANDARD:
      if (code == CBN_SELCHANGE) {
        app.videoStandard = comboSelection(tvPage, IDC_TV_STANDARD);
        app.card->setStandard(app.videoStandard);
      }
      break;
    case IDC_TV_ALT_ADDRESS: toggleAltAddress(true); break;
    case IDC_TV_TABLE:
      if (code == CBN_SELCHANGE) onFrequencyTableChosen(tvPage);
      break;
    case IDC_TV_HIGH_QUALITY: toggleHighQuality(true); break;
  }
}

// The up arrow gives a negative delta: the channel moves towards the top of the list.
void onMove(int delta) {
  const int c = selectedChannel, n = app.channels->count();
  int target;
  if (delta > 0 && c > 0 && c < n - 1) target = c + 1;
  else if (delta < 0 && c > 1 && c < n) target = c - 1;
  else return;
  swapChannelEntries(target, c);
  redrawRow(c);
  redrawRow(target);
  showChannel(target);
  // The menu and the boxes list the channels by index: without this they would name the old order.
  rebuildChannelLists();
}

void onNotify(const NMHDR* header) {
  if (header->idFrom == IDC_TV_CHANNELS) adapter->onNotify(header);
  else if (header->idFrom == IDC_TV_MOVE && header->code == static_cast<UINT>(UDN_DELTAPOS))
    onMove(reinterpret_cast<const NMUPDOWN*>(header)->iDelta);
}

}  // namespace

void toggleAltAddress(bool flip) {
  if (flip) app.altTunerAddress = !app.altTunerAddress;
  setChecked(tvPage, IDC_TV_ALT_ADDRESS, app.altTunerAddress != 0);
  app.card->setAltAddress(app.altTunerAddress);
}

void toggleHighQuality(bool flip) {
  if (flip) app.highQuality = !app.highQuality;
  setChecked(tvPage, IDC_TV_HIGH_QUALITY, app.highQuality != 0);
  app.card->setHighQuality(app.highQuality);
}

INT_PTR CALLBACK tvPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(page);
      return TRUE;
    case WM_DESTROY:
      adapter.reset();
      tvPage = nullptr;
      return TRUE;
    case WM_NOTIFY:
      onNotify(reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

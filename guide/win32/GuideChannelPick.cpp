/*
 * Keeps two combo boxes and the stored picks in step. Each item's data holds the list's channel
 * number or the model's channel index, and the code goes by that data, not by item positions.
 * Filling the boxes ends in selecting a channel, which in turn selects its pick; takePick goes the
 * other way, from the boxes to the stored pick. Model indices hold only for the guide the box was
 * filled from, so another guide needs fillPicks again.
 */
#include "guide/win32/GuideChannelPick.h"

#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/win32/Controls.h"
#include "channels/ChannelNames.h"
#include "guide/win32/ProgrammeGuide.h"
#include "platform/AnsiText.h"
#include "res/resource.h"

namespace guide {

namespace {

constexpr char title[] = "Zelo";  // the caption of the program's message boxes
constexpr char byNameText[] = "(matched by its name)";
// Negative, so it cannot be taken for an index of a guide channel.
constexpr LPARAM byName = -1;

std::string guideChannelText(const GuideModel& model, size_t channel) {
  const std::string id(model.channelId(channel));
  // A channel without a display name shows its id in both places.
  const std::string name = model.channel(channel).nameCount ? std::string(model.displayName(channel, 0)) : id;
  return platform::ansiFromUtf8(name) + " (" + platform::ansiFromUtf8(id) + ")";
}

int chosenChannel(HWND window) {
  const int item = comboSelection(window, IDC_GUIDE_CHANNEL);
  if (item < 0) return -1;
  return static_cast<int>(SendDlgItemMessageA(window, IDC_GUIDE_CHANNEL, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
}

std::string channelName(int channel) {
  if (!app.channels || channel < 0) return std::string();
  const std::vector<std::string> names = channelNames(*app.channels);
  // Empty for a number past the list's end, as for no list or no selection.
  return static_cast<size_t>(channel) < names.size() ? names[static_cast<size_t>(channel)] : std::string();
}

// The item of the combo box whose data is value, or -1.
int itemWithData(HWND window, int control, LPARAM value) {
  const int count = static_cast<int>(SendDlgItemMessageA(window, control, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (SendDlgItemMessageA(window, control, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == value) return i;
  return -1;
}

}  // namespace

void fillPicks(HWND window) {
  // Read before the reset below, which clears the selection along with the items.
  const int chosen = chosenChannel(window);
  HWND channels = GetDlgItem(window, IDC_GUIDE_CHANNEL);
  SendMessageA(channels, CB_RESETCONTENT, 0, 0);
  const std::vector<std::string> names = app.channels ? channelNames(*app.channels) : std::vector<std::string>();
  for (size_t i = 1; i < names.size(); ++i)  // the external input has no guide
    addComboItem(channels, (std::to_string(i) + " - " + names[i]).c_str(), static_cast<LPARAM>(i));
  HWND sources = GetDlgItem(window, IDC_GUIDE_SOURCE);
  SendMessageA(sources, CB_RESETCONTENT, 0, 0);
  addComboItem(sources, byNameText, byName);
  // Without a guide the box holds only the item for matching by name.
  if (const GuideModel* model = loadedGuide())
    for (size_t i = 0; i < model->channelCount(); ++i)
      addComboItem(sources, guideChannelText(*model, i).c_str(), static_cast<LPARAM>(i));
  // The earlier choice comes first, then the channel being watched; channel 0, the external input,
  // has no item and gives way to 1.
  showPickOf(window, chosen >= 0 ? chosen : (app.currentChannel > 0 ? app.currentChannel : 1));
}

void showPickOf(HWND window, int channel) {
  SendDlgItemMessageA(window, IDC_GUIDE_CHANNEL, CB_SETCURSEL,
                      static_cast<WPARAM>(itemWithData(window, IDC_GUIDE_CHANNEL, channel)), 0);
  showChosenPick(window);
}

void showChosenPick(HWND window) {
  const std::string pick = guidePick(channelName(chosenChannel(window)));
  const GuideModel* model = loadedGuide();
  // A pick whose id the loaded guide lacks is shown as matched by name; the stored pick is not
  // touched here.
  const int found = pick.empty() || !model ? -1 : model->findChannel(pick);
  const int item = itemWithData(window, IDC_GUIDE_SOURCE, found >= 0 ? found : byName);
  SendDlgItemMessageA(window, IDC_GUIDE_SOURCE, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

void takePick(HWND window) {
  const int channel = chosenChannel(window);
  const GuideModel* model = loadedGuide();
  const int item = comboSelection(window, IDC_GUIDE_SOURCE);
  // Without a guide nothing is stored, not even the choice of matching by name.
  if (channel < 0 || !model || item < 0) return;
  const LPARAM source = SendDlgItemMessageA(window, IDC_GUIDE_SOURCE, CB_GETITEMDATA, static_cast<WPARAM>(item), 0);
  // An empty id stands for matching by name, just as showChosenPick reads an empty pick. The pick
  // is stored by id, since an index means nothing in another guide.
  const std::string id = source == byName ? std::string() : std::string(model->channelId(static_cast<size_t>(source)));
  std::string refusal;
  if (!pickGuideChannel(channelName(channel), id, refusal)) MessageBoxA(window, refusal.c_str(), title, MB_OK | MB_ICONWARNING);
}

}  // namespace guide

#include "channels/ChannelScan.h"

#include <windows.h>
#include <commctrl.h>

#include "app/AppState.h"
#include "app/BoundedText.h"
#include "app/Controls.h"
#include "app/Shell.h"
#include "card/TvCard.h"
#include "panel/TvPage.h"
#include "res/resource.h"

namespace {

constexpr uint32_t firstFrequency = 4025;  // 40.25 MHz, in 10 kHz units
constexpr uint32_t lastFrequency = 95025;
constexpr uint32_t frequencyStep = 100;    // 1 MHz
constexpr uint32_t unitsPerMhz = 100;

void setStatus(const Text& text) { SetDlgItemTextA(app.tvPage, IDC_TV_SCAN_STATUS, text.chars); }

}  // namespace

void scanChannels() {
  HWND progress = GetDlgItem(app.tvPage, IDC_TV_PROGRESS);
  int found = 0;  // the page set the flag before it started this thread; setting it again here could lose
                  // a stop asked for in between
  // The flag is looked at only before each frequency: a stop lets the search in progress finish first.
  for (uint32_t f = firstFrequency; scanning && f <= lastFrequency; f += frequencyStep) {
    const int mhz = static_cast<int>(f / unitsPerMhz);
    PostMessageA(progress, PBM_SETPOS, mhz, 0);
    setStatus(formatText("Scanning %i Mhz   (%i channels found)", mhz, found));
    const int station = app.card->fineTune(f);
    if (station >= 0) {
      runOnInterfaceThread([station] { addChannel(static_cast<uint32_t>(station)); });
      ++found;
    }
  }
  scanning = 0;
  PostMessageA(progress, PBM_SETPOS, 0, 0);
  setStatus(formatText("%i channels found", found));
  runOnInterfaceThread([] {
    setChecked(app.tvPage, IDC_TV_SCAN, false);
    enableControl(app.tvPage, IDC_TV_SCAN, true);
  });
}

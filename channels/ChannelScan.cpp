#include "channels/ChannelScan.h"

#include <windows.h>
#include <commctrl.h>

#include "app/state/AppState.h"
#include "app/state/BoundedText.h"
#include "app/state/InterfaceThread.h"
#include "app/state/Shell.h"
#include "card/TvCard.h"
#include "panel/TvPage.h"
#include "platform/OwnedHandles.h"
#include "res/resource.h"

namespace {

constexpr uint32_t firstFrequency = 4025;  // 40.25 MHz, in 10 kHz units
constexpr uint32_t lastFrequency = 95025;
constexpr uint32_t frequencyStep = 100;    // 1 MHz
constexpr uint32_t unitsPerMhz = 100;

win::KernelHandle scanThread;  // the running or last scan's thread

void setStatus(const Text& text) { SetDlgItemTextA(app.tvPage, IDC_TV_SCAN_STATUS, text.chars); }

// Decided on the interface thread, where the Scan button clears the flag: once a stop was asked for, the
// waiting text stays until the scan has ended.
void showProgress(int mhz, int found) {
  runOnInterfaceThread([mhz, found] {
    if (scanning) setStatus(formatText("Scanning %i Mhz   (%i channels found)", mhz, found));
  });
}

// False when the list is full.
bool appendStation(int frequency) {
  bool appended = false;
  runOnInterfaceThread([frequency, &appended] { appended = addChannel(static_cast<uint32_t>(frequency)); });
  return appended;
}

void scanChannels() {
  HWND progress = GetDlgItem(app.tvPage, IDC_TV_PROGRESS);
  int found = 0;  // the page set the flag before it started this thread; setting it again here could lose
                  // a stop asked for in between
  bool full = false;
  // The flag is looked at only before each frequency: a stop lets the search in progress finish first.
  for (uint32_t f = firstFrequency; scanning && !full && f <= lastFrequency; f += frequencyStep) {
    const int mhz = static_cast<int>(f / unitsPerMhz);
    PostMessageA(progress, PBM_SETPOS, mhz, 0);
    showProgress(mhz, found);
    const int station = app.card->fineTune(f);
    if (station < 0) continue;
    // Nothing more can be appended to a full list: the scan ends there and the status line says why.
    if (appendStation(station)) ++found;
    else full = true;
  }
  scanning = 0;
  PostMessageA(progress, PBM_SETPOS, 0, 0);
  runOnInterfaceThread([found, full] {
    if (!full) setStatus(formatText("%i channels found", found));
    scanEnded();
  });
}

}  // namespace

void startChannelScan() {
  scanning = 1;
  scanThread = startThread(scanChannels);  // the last scan's handle is closed as it is replaced
}

void endChannelScan() {
  if (!scanThread) return;
  if (scanning) stopScan();
  // The scan thread may be waiting on a message to this thread; carry those out until it has ended.
  HANDLE thread = scanThread.get();
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  scanThread.reset();
}

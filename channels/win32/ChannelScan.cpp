#include "channels/win32/ChannelScan.h"

#include <windows.h>

#include "base/AppState.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "card/TvCard.h"
#include "channels/win32/ChannelSwitching.h"
#include "channels/ScanRun.h"
#include "platform/win32/OwnedHandles.h"

std::atomic<int32_t> scanning{0};

namespace {

// The page's report, seen from the scan thread: each call waits until the interface thread has made it.
class InterfaceThreadReport : public ScanReport {
 public:
  explicit InterfaceThreadReport(ScanReport& page) : page_(page) {}
  void progress(int position, const Text& status) override {
    runOnInterfaceThread([&] { page_.progress(position, status); });
  }
  Append found(uint32_t frequency, const char* name, bool onlyIfNew) override {
    Append result = Append::full;
    runOnInterfaceThread([&] { result = page_.found(frequency, name, onlyIfNew); });
    return result;
  }
  // The searches left the tuner on the last frequency tried: the current channel comes back before the
  // page shows the end.
  void ended(int found, bool full) override {
    runOnInterfaceThread([&] {
      retuneCurrentChannel();
      page_.ended(found, full);
    });
  }

 private:
  ScanReport& page_;
};

win::KernelHandle scanThread;  // the running or last scan's thread
// What the next thread walks and whom it tells; set before the thread starts, read only by it.
ScanPlan scanPlan = ScanPlan::fullBand();
ScanReport* scanReport;

void scanChannels() {
  InterfaceThreadReport report(*scanReport);
  // The page set the flag before it started this thread; setting it again here could lose a stop asked
  // for in between.
  runScan(scanPlan, [](uint32_t frequency) { return app.card->fineTune(frequency); }, report, scanning);
}

}  // namespace

bool startChannelScan(const ScanPlan& plan, ScanReport& report) {
  scanning = 1;
  scanPlan = plan;
  scanReport = &report;
  scanThread = startThread(scanChannels);  // the last scan's handle is closed as it is replaced
  if (!scanThread) scanning = 0;  // no scan runs: the flag says so, and the next Scan may try again
  return scanThread.valid();
}

void endChannelScan() {
  if (!scanThread) return;
  scanning = 0;
  // The scan thread may be waiting on a message to this thread; carry those out until it has ended.
  HANDLE thread = scanThread.get();
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  scanThread.reset();
}

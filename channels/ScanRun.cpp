#include "channels/ScanRun.h"

#include "channels/ScanPlan.h"

int runScan(const ScanPlan& plan, const FineTune& fineTune, ScanReport& report, std::atomic<int32_t>& running) {
  int found = 0;
  bool full = false;
  for (int step = 0; running && !full && step < plan.count(); ++step) {
    report.progress(plan.progressPosition(step), plan.status(step, found));
    const int32_t station = fineTune(plan.frequency(step));
    if (station < 0) continue;
    // Nothing more can be appended to a full list: the scan ends there.
    switch (report.found(static_cast<uint32_t>(station), plan.channelName(step), plan.skipsListedStations())) {
      case ScanReport::Append::added:
      case ScanReport::Append::listed: ++found; break;
      case ScanReport::Append::full: full = true; break;
    }
  }
  running = 0;
  report.ended(found, full);
  return found;
}

// The channel scan on the virtual card: a table scan (Western Europe) against the full scan over every MHz,
// timed in the same run with the platform's own clock (the fine-tuning search spins on it for its 150 ms
// waits), with the searches and waits each made and the stations each found.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

#include "bench/BenchPaths.h"
#include "card/TvCard.h"
#include "channels/FrequencyTableLookup.h"
#include "channels/FrequencyTables.h"
#include "channels/ScanPlan.h"
#include "channels/ScanRun.h"
#include "platform/Platform.h"
#include "virtualcard/include/VirtualCardTestApi.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t philipsPalBG = 3;
// The virtual card's own six stations: five on the Western Europe plan, one at 183.90 MHz between its
// carriers.
constexpr int32_t stations[] = {5525, 17525, 18390, 21025, 47125, 61525};
constexpr const char* tableName = "Western Europe";

struct Found {
  std::string name;
  uint32_t frequency;
};

// Keeps what the scan found; nothing is listed beforehand, so every station is new.
class CollectingReport : public ScanReport {
 public:
  void progress(int, const Text&) override { ++searches; }
  Append found(uint32_t frequency, const char* name, bool) override {
    stations.push_back({name ? name : "Channel" + std::to_string(stations.size() + 1), frequency});
    return Append::added;
  }
  void ended(int, bool) override {}

  int searches = 0;
  std::vector<Found> stations;
};

struct Run {
  double seconds = 0;
  int searches = 0;
  uint32_t waits = 0;  // status reads of the tuner: one after each settling wait
  std::vector<Found> stations;
};

struct Library {
  decltype(&vcConfigure) configure = nullptr;
  decltype(&vcClearLog) clearLog = nullptr;
};

// The tuner's status reads in the card's log: "I2C C1+ ..." (the read address of the tuner at 0xC0).
uint32_t statusReads(const std::string& logPath) {
  FILE* log = std::fopen(logPath.c_str(), "r");
  if (!log) return 0;
  uint32_t reads = 0;
  char line[256];
  while (std::fgets(line, sizeof line, log))
    if (std::string(line).rfind("I2C C1", 0) == 0) ++reads;
  std::fclose(log);
  return reads;
}

Run scan(TvCard& card, const ScanPlan& plan, const Library& library, const std::string& logPath) {
  CollectingReport report;
  std::atomic<int32_t> running{1};
  library.clearLog();
  const Clock::time_point start = Clock::now();
  runScan(plan, [&card](uint32_t f) { return card.fineTune(f); }, report, running);
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.searches = report.searches;
  run.waits = statusReads(logPath);
  run.stations = report.stations;
  return run;
}

void print(const char* name, const Run& run) {
  std::printf("%-22s %8.2f s %6d searches %6u waits  found %zu:", name, run.seconds, run.searches, run.waits,
              run.stations.size());
  for (const Found& found : run.stations) std::printf(" %s %.2f", found.name.c_str(), found.frequency / 100.0);
  std::printf("\n");
}

// The card's stations that sit on a carrier of the table, and how many of them the scan found.
void printPlanCoverage(const FrequencyTable& table, const Run& run) {
  int onPlan = 0, found = 0;
  for (int32_t station : stations) {
    bool carrier = false;
    for (int i = 0; i < table.count; ++i) carrier = carrier || table.channels[i].frequency == station;
    if (!carrier) continue;
    ++onPlan;
    for (const Found& f : run.stations) found += static_cast<int32_t>(f.frequency) == station ? 1 : 0;
  }
  std::printf("stations on the plan found by the table scan: %d of %d\n", found, onPlan);
}

}  // namespace

int main() {
  setenv("ZELO_LIBRARY_DIR", benchPaths::virtualCardLibrary, 0);
  platform::Library handle = platform::loadLibrary("HWIODRV.DLL");
  if (!handle) {
    std::fprintf(stderr, "HWIODRV.so not found (set ZELO_LIBRARY_DIR)\n");
    return 1;
  }
  Library library;
  library.configure = reinterpret_cast<decltype(&vcConfigure)>(platform::librarySymbol(handle, "vcConfigure"));
  library.clearLog = reinterpret_cast<decltype(&vcClearLog)>(platform::librarySymbol(handle, "vcClearLog"));
  const std::string logPath = "/tmp/zelo-scan-bench-" + std::to_string(getpid()) + ".log";
  std::string configuration = "[card]\ndevices = 878\nlog = " + logPath + "\n[stations]\n";
  for (int32_t station : stations) configuration += "station = " + std::to_string(station) + ", 440, Station\n";
  library.configure(configuration.c_str());

  TvCard card;
  if (card.failed()) {
    std::fprintf(stderr, "the virtual card did not come up\n");
    return 1;
  }
  card.setTunerType(philipsPalBG);
  const FrequencyTable& table = *frequencyTable(findFrequencyTable(tableName));

  std::printf("Channel scan on the virtual card (six stations), the platform's clock; about two and a half minutes\n");
  const Run tableRun = scan(card, ScanPlan::overTable(table), library, logPath);
  print("table (Western Europe)", tableRun);
  const Run fullRun = scan(card, ScanPlan::fullBand(), library, logPath);
  print("full band", fullRun);
  std::printf("time ratio table / full: %.3f (target at most %.3f)\n", tableRun.seconds / fullRun.seconds, 1.0 / 6);
  std::printf("wait ratio table / full: %.3f\n", static_cast<double>(tableRun.waits) / fullRun.waits);
  printPlanCoverage(table, tableRun);
  std::remove(logPath.c_str());
  return 0;
}

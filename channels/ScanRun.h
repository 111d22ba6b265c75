// The channel scan's walk over its plan, away from any window: it searches, and tells a report what it
// found; the report (the TV page) shows it and appends the stations.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "base/BoundedText.h"

class ScanPlan;

class ScanReport {
 public:
  enum class Append { added, listed, full };
  virtual ~ScanReport() = default;
  // Before each search: the bar's position and the status line's text.
  virtual void progress(int position, const Text& status) = 0;
  // A station locked at frequency. name: what to call it (nullptr: "Channel<n>"); onlyIfNew: not when the
  // list has it already. A full list ends the scan.
  virtual Append found(uint32_t frequency, const char* name, bool onlyIfNew) = 0;
  // After the last search, or the one in progress when the stop came; full: the list could take no more.
  virtual void ended(int found, bool full) = 0;
};

using FineTune = std::function<int32_t(uint32_t frequency)>;

// Runs the plan's searches in order while running is set; the flag is looked at only before each search,
// so a stop lets the search in progress finish (and its station be appended). Clears the flag at the end
// and then calls the report's ended. Returns the stations found, those already listed included.
int runScan(const ScanPlan& plan, const FineTune& fineTune, ScanReport& report, std::atomic<int32_t>& running);

// The channel scan's thread: it walks a scan plan (every MHz, or a frequency table's channels), tells the
// report what it finds, and tunes the current channel again at the end.
#pragma once

#include <atomic>
#include <cstdint>

#include "channels/ScanPlan.h"

class ScanReport;

// 1 while the scan runs; the TV page clears it to ask the scan to stop.
extern std::atomic<int32_t> scanning;

// Starts the scan thread over the plan. The flag is set before the thread runs, so a second Scan click in
// between asks this scan to stop instead of starting another. Every call into the report is carried out on
// the interface thread, which owns the report's controls. Interface thread only. False, with the flag
// cleared, when the system would not start the thread.
bool startChannelScan(const ScanPlan& plan, ScanReport& report);
// Asks a running scan to stop and waits until its thread has ended, carrying out the messages it sends
// meanwhile: the card must outlive the search in progress. For the exit path; nothing when no scan ran.
void endChannelScan();

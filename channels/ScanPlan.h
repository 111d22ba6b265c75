// What a channel scan walks: one fine-tuning search at each step's frequency, in order, with the progress
// bar's position and the status line's text before each, and the name a station found there is given.
#pragma once

#include <cstdint>

#include "base/BoundedText.h"

class ChannelList;
struct FrequencyTable;

class ScanPlan {
 public:
  // Every 1 MHz from 40.25 to 950.25 MHz; the bar counts MHz.
  static ScanPlan fullBand();
  // The table's channels in the table's order; the bar counts channels.
  static ScanPlan overTable(const FrequencyTable& table);

  int count() const;
  uint32_t frequency(int step) const;
  int progressLow() const;
  int progressHigh() const;
  int progressPosition(int step) const;
  Text status(int step, int found) const;
  // The name a station found at the step is appended under; nullptr for the list's own "Channel<n>".
  const char* channelName(int step) const;
  // A table scan does not append a station again that is already in the list; the full band appends
  // every station it finds, as it always has.
  bool skipsListedStations() const { return table_ != nullptr; }

 private:
  explicit ScanPlan(const FrequencyTable* table) : table_(table) {}
  const FrequencyTable* table_;
};

// True when a tuner channel of the list lies less than 1 MHz from the frequency: the same station.
bool stationListed(const ChannelList& list, int32_t frequency);

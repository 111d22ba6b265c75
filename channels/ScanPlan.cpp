#include "channels/ScanPlan.h"

#include <cstdlib>

#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "channels/FrequencyTables.h"

namespace {

constexpr uint32_t firstFrequency = 4025;  // 40.25 MHz, in 10 kHz units
constexpr uint32_t lastFrequency = 95025;
constexpr uint32_t frequencyStep = 100;    // 1 MHz
constexpr uint32_t unitsPerMhz = 100;
constexpr int32_t sameStationWithin = 100;  // 1 MHz: the fine-tuning search never moves further than that

}  // namespace

ScanPlan ScanPlan::fullBand() { return ScanPlan(nullptr); }

ScanPlan ScanPlan::overTable(const FrequencyTable& table) { return ScanPlan(&table); }

int ScanPlan::count() const {
  if (table_) return table_->count;
  return static_cast<int>((lastFrequency - firstFrequency) / frequencyStep + 1);
}

uint32_t ScanPlan::frequency(int step) const {
  if (table_) return static_cast<uint32_t>(table_->channels[step].frequency);
  return firstFrequency + static_cast<uint32_t>(step) * frequencyStep;
}

int ScanPlan::progressLow() const { return table_ ? 0 : static_cast<int>(firstFrequency / unitsPerMhz); }

int ScanPlan::progressHigh() const {
  return table_ ? table_->count : static_cast<int>(lastFrequency / unitsPerMhz);
}

// The full band shows the whole MHz being searched; a table the count of channels reached, so the bar is
// full at the last one.
int ScanPlan::progressPosition(int step) const {
  return table_ ? step + 1 : static_cast<int>(frequency(step) / unitsPerMhz);
}

Text ScanPlan::status(int step, int found) const {
  if (table_) return formatText("Scanning %s   (%i channels found)", table_->channels[step].name, found);
  return formatText("Scanning %i Mhz   (%i channels found)", progressPosition(step), found);
}

const char* ScanPlan::channelName(int step) const { return table_ ? table_->channels[step].name : nullptr; }

bool stationListed(const ChannelList& list, int32_t frequency) {
  for (int32_t i = 1; i < list.count(); ++i)
    if (std::abs(static_cast<int64_t>(list.get(i)->frequency()) - frequency) < sameStationWithin) return true;
  return false;
}

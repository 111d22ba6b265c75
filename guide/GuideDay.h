// The guide window's rows for a day: every programme of the list's channels that runs on that day, channel
// after channel in the list's order, each channel's by start.
#pragma once

#include <cstdint>
#include <vector>

#include "guide/GuideModel.h"

namespace guide {

struct GuideRow {
  int channel = 0;         // the list's channel number
  size_t programme = 0;    // the model's programme
};

// matches as matchChannels gives them; dayStart a local midnight.
std::vector<GuideRow> dayRows(const GuideModel& model, const std::vector<int>& matches, uint64_t dayStart);

// The title of the programme running on a list channel at localTime, in language (else the first), for
// the information line and the channel switch's text; empty without one.
std::string_view titleNow(const GuideModel& model, const std::vector<int>& matches, int channel,
                          uint64_t localTime, std::string_view language);

}  // namespace guide

// The look-ups over the frequency tables: a table by its name (the setting), a channel by its name (typed
// into the TV page).
#pragma once

#include <cstdint>

#include "channels/FrequencyTables.h"

// The index of the table with that name (letter case aside), or -1: "None", an empty or unknown name.
int findFrequencyTable(const char* name);
// The frequency of the channel of that name in the table (letter case and surrounding blanks aside), or -1.
int32_t planChannelFrequency(const FrequencyTable& table, const char* name);

// What the frequency field holds with a table chosen: the name of one of the table's channels (a name
// wins over a number: channel numbers are far below any tuner's frequencies), a number as the field has
// always been read, or neither.
struct FrequencyEntry {
  enum Kind { number, channel, unknown } kind;
  int32_t frequency;  // the channel's, for kind channel
};
FrequencyEntry readFrequencyEntry(const FrequencyTable& table, const char* text);

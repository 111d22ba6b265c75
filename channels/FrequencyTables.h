// The built-in frequency tables of the world's broadcast and cable channel plans.
#pragma once

#include <cstdint>

struct PlanChannel {
  const char* name;
  int32_t frequency;  // the vision carrier, in 10 kHz units
};

struct FrequencyTable {
  const char* name;  // shown in the TV page's Table box and stored as the setting
  const char* plan;  // the published plan it follows
  const PlanChannel* channels;
  int count;
};

int frequencyTableCount();
// nullptr outside 0 to count - 1.
const FrequencyTable* frequencyTable(int index);

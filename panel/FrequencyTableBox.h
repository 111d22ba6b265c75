// The TV page's Table box: "None" or one of the built-in channel plans, kept in the FrequencyTable setting,
// and what the choice makes of the frequency field.
#pragma once

#include <windows.h>

struct FrequencyTable;

// Fills the box and selects the stored choice (a name no table has shows as "None").
void fillFrequencyTableBox(HWND page);
void onFrequencyTableChosen(HWND page);
// nullptr for "None".
const FrequencyTable* chosenFrequencyTable();
// With a table chosen the frequency field may hold one of its channel names, which becomes the channel's
// frequency in the field. A name the table lacks is refused with a message box: false, and the field keeps
// what was typed for the user to mend.
bool resolveFrequencyField(HWND page);

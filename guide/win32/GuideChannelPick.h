// The guide window's choice of the guide channel a channel of the list shows: a box of the list's channels
// and a box of the guide's channels, the first item of which leaves the channel matched by its name.
#pragma once

#include <windows.h>

namespace guide {

// Both boxes again for the guide and the list as they are now, the channel chosen kept.
void fillPicks(HWND window);
// The channel box moved to the list's channel, the guide box to its pick.
void showPickOf(HWND window, int channel);
// The guide box shows the pick of the channel the channel box shows.
void showChosenPick(HWND window);
// The guide box's choice kept as the chosen channel's pick; a refusal is said in a message box.
void takePick(HWND window);

}  // namespace guide

// The mosaic: every tuner channel as a still picture in a grid over the main window, refreshed in turn.
#pragma once

// The Mosaic command: starts a run, or asks the running one to stop.
void toggleMosaic();
// The channel of the cell under a click in the main window's client area; false when it shows none.
bool mosaicChannelAt(int x, int y, int& channel);

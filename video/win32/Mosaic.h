// The mosaic: every tuner channel as a still picture in a grid over the main window, refreshed in turn.
#pragma once

// What follows whether the mosaic runs: the Capture page's Mosaic box, the program's picture, which gives
// the mosaic the driver's.
class MosaicView {
 public:
  virtual ~MosaicView() = default;
  virtual void showMosaicActive(bool active) = 0;
};
void addMosaicView(MosaicView& view);
void removeMosaicView(MosaicView& view);

// The Mosaic command: starts a run, or asks the running one to stop.
void toggleMosaic();
// Whether a run is on, or its thread is still ending (its end tunes a channel yet).
bool mosaicRunning();
// Ends the run as the Mosaic command's stop does, its end then tuning channel instead of the one the run
// would go back to (with no channel, -1, that one); with no run open any more, channel is tuned at once.
void endMosaicOnto(int channel);
// The channel of the cell under a click in the main window's client area; false when it shows none.
bool mosaicChannelAt(int x, int y, int& channel);

// The mosaic: every tuner channel as a still picture in a grid over the main window, refreshed in turn.
#pragma once

// What shows whether the mosaic runs: the Capture page's Mosaic box.
class MosaicView {
 public:
  virtual ~MosaicView() = default;
  virtual void showMosaicActive(bool active) = 0;
};
void setMosaicView(MosaicView* view);

// The Mosaic command: starts a run, or asks the running one to stop.
void toggleMosaic();
// The channel of the cell under a click in the main window's client area; false when it shows none.
bool mosaicChannelAt(int x, int y, int& channel);

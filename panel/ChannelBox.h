// A page's drop-down list of the channels, as channel switching sees it.
#pragma once

#include <windows.h>

#include "channels/win32/ChannelPicker.h"

class ChannelBox : public ChannelPicker {
 public:
  explicit ChannelBox(HWND box) : box_(box) {}
  void refill(const ChannelList& channels) override;
  // The entry selected after a refill.
  virtual int selectionAfterRefill() const = 0;

 protected:
  void select(int channel);

 private:
  HWND box_;
};

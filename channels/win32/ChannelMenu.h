// The channel menu ("NN - name" for every entry, the current one checked), opened by the Space key and the
// middle button. It owns its menu, which app.channelMenu names while it exists.
#pragma once

#include <windows.h>

#include "channels/win32/ChannelPicker.h"

class ChannelMenu : public ChannelPicker {
 public:
  ChannelMenu();
  ~ChannelMenu() override;
  ChannelMenu(const ChannelMenu&) = delete;
  ChannelMenu& operator=(const ChannelMenu&) = delete;

  void refill(const ChannelList& channels) override;
  void showCurrent(int previous, int current) override;

 private:
  void mark(int channel, bool checked);
  HMENU menu_ = nullptr;
};

// What picks a channel, seen from channel switching: the Capture and Scheduler pages' channel boxes and the
// channel menu. Each implements it and keeps itself in step with the list and the current channel.
#pragma once

class ChannelList;

class ChannelPicker {
 public:
  virtual ~ChannelPicker() = default;
  // The list has changed: every entry again, with the picker's own selection.
  virtual void refill(const ChannelList& channels) = 0;
  // Entry current has become the current channel, in place of previous.
  virtual void showCurrent(int previous, int current) = 0;
};

void addChannelPicker(ChannelPicker& picker);
void removeChannelPicker(ChannelPicker& picker);

#include "panel/ChannelBox.h"

#include "base/win32/Controls.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"

void ChannelBox::refill(const ChannelList& channels) {
  SendMessageA(box_, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < channels.count(); ++i) addComboItem(box_, channels.get(i)->name(), i);
  select(selectionAfterRefill());
}

void ChannelBox::select(int channel) { SendMessageA(box_, CB_SETCURSEL, channel, 0); }

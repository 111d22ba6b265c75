#include "channels/win32/ChannelMenu.h"

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "res/resource.h"

ChannelMenu::ChannelMenu() {
  menu_ = CreatePopupMenu();
  app.channelMenu = menu_;
}

ChannelMenu::~ChannelMenu() {
  if (app.channelMenu == menu_) app.channelMenu = nullptr;
  DestroyMenu(menu_);
}

// A menu made afresh: the items of a shorter list leave no commands behind.
void ChannelMenu::refill(const ChannelList& channels) {
  DestroyMenu(menu_);
  menu_ = CreatePopupMenu();
  app.channelMenu = menu_;
  for (int i = 0; i < channels.count(); ++i)
    AppendMenuA(menu_, MF_STRING, IDM_CHANNEL_FIRST + i, formatText("%02i - %s", i, channels.get(i)->name()).chars);
  mark(app.currentChannel, true);
}

void ChannelMenu::showCurrent(int previous, int current) {
  mark(previous, false);
  mark(current, true);
}

void ChannelMenu::mark(int channel, bool checked) {
  CheckMenuItem(menu_, IDM_CHANNEL_FIRST + channel, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

#include "channels/win32/ChannelEditing.h"

#include "base/AppState.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelSwitching.h"
#include "channels/IndexFollowing.h"

bool appendChannelEntry(Channel* channel) { return app.channels->add(channel); }

void removeChannelEntry(int index) {
  const int count = app.channels->count();
  if (index < 1 || index >= count) return;
  const bool wasCurrent = index == app.currentChannel;
  if (wasCurrent) app.channelRecord = app.channels->get(0);
  app.channels->remove(index);
  const int newCount = count - 1;
  const int previous = channels::indexAfterRemoval(app.previousChannel, index, newCount);
  app.scheduleChannel = channels::indexAfterRemoval(app.scheduleChannel, index, newCount);
  app.mosaicPick = channels::indexAfterRemoval(app.mosaicPick, index, newCount);
  const int current = channels::indexAfterRemoval(app.currentChannel, index, newCount);
  if (wasCurrent) reapplyChannel(current);
  else app.currentChannel = current;
  app.previousChannel = previous;
}

void swapChannelEntries(int a, int b) {
  const int count = app.channels->count();
  if (a < 1 || b < 1 || a >= count || b >= count || a == b) return;
  app.channels->swap(a, b);
  app.currentChannel = channels::indexAfterSwap(app.currentChannel, a, b);
  app.previousChannel = channels::indexAfterSwap(app.previousChannel, a, b);
  app.scheduleChannel = channels::indexAfterSwap(app.scheduleChannel, a, b);
  app.mosaicPick = channels::indexAfterSwap(app.mosaicPick, a, b);
}

// Changes to the channel list made on the interface thread, with the current, previous, scheduled and
// mosaic's return channels kept naming their channels and the current record never left on a removed
// channel.
#pragma once

class Channel;

// Appends; false when the list is full (the caller keeps the channel).
bool appendChannelEntry(Channel* channel);
// Removes a tuner channel. When it was the current one, the entry that takes its place (or the new last
// entry) becomes current.
void removeChannelEntry(int index);
void swapChannelEntries(int a, int b);

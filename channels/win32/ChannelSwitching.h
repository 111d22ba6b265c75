// Making one channel current, stepping through the list, and keeping the three channel pickers in step.
#pragma once

// Makes entry n current: input, menu mark, announcement, mute, tune, levels, picker selection. Nothing
// happens for the current channel or an index outside the list. Runs on the interface thread (a call
// from a worker is carried over).
void applyChannel(int n);
// The full switch to entry n even when n is the current index: the entry at that index has changed.
void reapplyChannel(int n);
// Tunes the current channel's frequency again, after a scan left the tuner elsewhere; nothing for the
// external input. Interface thread (a call from a worker is carried over).
void retuneCurrentChannel();
void channelUp();
void channelDown();
// Refills the Capture and Scheduler pages' channel boxes and rebuilds the channel menu.
void rebuildChannelLists();

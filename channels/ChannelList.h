// Every source the user can switch to: entry 0 is the card's external input "AV" (frequency 0, never
// stored), entries 1 to count - 1 are tuner channels. The list owns its channels.
#pragma once

#include <atomic>
#include <cstdint>

class Channel;
class SettingsFile;

class ChannelList {
 public:
  static constexpr int32_t capacity = 255;  // entry 0 and at most 254 tuner channels

  ChannelList() = default;
  virtual ~ChannelList();
  ChannelList(const ChannelList&) = delete;
  ChannelList& operator=(const ChannelList&) = delete;

  // Appends; false when the list is full, in which case the caller keeps the channel. The slot is filled
  // before the count is raised, so a thread that reads the count first never meets an empty slot.
  bool add(Channel* channel);
  // Only for 1 <= index < count: frees the channel and closes the gap.
  void remove(int32_t index);
  // Only for two different indices from 1 to count - 1.
  void swap(int32_t a, int32_t b);
  // No check: callers pass 0 to count - 1.
  Channel* get(int32_t index) const { return slots_[index]; }
  int32_t count() const { return count_.load(std::memory_order_acquire); }

  // Fills an empty list from the "Channels" section: "AV" and then "NbChannels" channels, as far as the
  // capacity.
  void load(SettingsFile& file);
  // Writes "NbChannels" and the channels' lines in one rewrite of the file. Keys of channels beyond the
  // count, left by a longer list, stay in the file.
  void save(SettingsFile& file) const;

 private:
  Channel* slots_[capacity] = {};
  std::atomic<int32_t> count_{0};
};

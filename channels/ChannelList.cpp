#include "channels/ChannelList.h"

#include "base/BoundedText.h"
#include "settings/SettingsFile.h"
#include "channels/Channel.h"

namespace {

constexpr const char* channelsSection = "Channels";
constexpr const char* countKey = "NbChannels";
constexpr const char* channelKeyFormat = "CH%i";
constexpr const char* externalInputName = "AV";
// The comma never matches the text form's first ";", so a missing line gives a blank channel.
constexpr const char* missingLine = "0,NoName";
// A stored line is read this far: 63 characters.
constexpr uint32_t lineReadSize = 64;

}  // namespace

ChannelList::~ChannelList() {
  for (int32_t i = 0; i < count(); ++i) delete slots_[i];
}

bool ChannelList::add(Channel* channel) {
  int32_t n = count_.load(std::memory_order_relaxed);
  if (n >= capacity) return false;
  slots_[n] = channel;
  count_.store(n + 1, std::memory_order_release);
  return true;
}

void ChannelList::remove(int32_t index) {
  int32_t n = count();
  if (index < 1 || index >= n) return;
  delete slots_[index];
  for (int32_t i = index; i + 1 < n; ++i) slots_[i] = slots_[i + 1];
  slots_[n - 1] = nullptr;
  count_.store(n - 1, std::memory_order_release);
}

void ChannelList::swap(int32_t a, int32_t b) {
  int32_t n = count();
  if (a < 1 || a >= n || b < 1 || b >= n || a == b) return;
  Channel* held = slots_[a];
  slots_[a] = slots_[b];
  slots_[b] = held;
}

void ChannelList::load(SettingsFile& file) {
  int32_t stored = file.readInt(channelsSection, countKey, 0);
  add(new Channel(externalInputName, 0));
  for (int32_t i = 1; i <= stored && count() < capacity; ++i) {
    char line[lineReadSize];
    file.readString(channelsSection, formatText(channelKeyFormat, static_cast<int>(i)).chars, line, sizeof line,
                    missingLine);
    Channel* channel = new Channel();
    channel->parseText(line);
    add(channel);
  }
}

void ChannelList::save(SettingsFile& file) const {
  SettingsFile::Batch batch(file);
  int32_t n = count();
  file.writeInt(channelsSection, countKey, n - 1);
  for (int32_t i = 1; i < n; ++i) {
    char line[Channel::textSize];
    slots_[i]->formatText(line);
    file.writeFormatted(channelsSection, formatText(channelKeyFormat, static_cast<int>(i)).chars, "%s", line);
  }
}

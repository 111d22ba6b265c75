#include "channels/ChannelNames.h"

#include "channels/Channel.h"
#include "channels/ChannelList.h"

std::vector<std::string> channelNames(const ChannelList& list) {
  std::vector<std::string> names;
  const int32_t count = list.count();
  names.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) names.emplace_back(list.get(i)->name());
  return names;
}

// The channel list's names by number (0 the external input), as the timers and the guide match channels
// by name.
#pragma once

#include <string>
#include <vector>

class ChannelList;

std::vector<std::string> channelNames(const ChannelList& list);

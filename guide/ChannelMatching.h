// Which guide channel shows the programmes of each channel of the list: the one the user picked for it in
// the guide window (the [Guide] section, "<channel name>=<guide id>"), else the first whose display name
// equals the channel's name with case and spaces ignored.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "guide/GuideModel.h"

namespace guide {

constexpr const char* guideSection = "Guide";

// The guide id picked for a channel's name, or nothing.
using PickLookup = std::function<std::optional<std::string>(const std::string& channelName)>;

// names[i] is the list's channel i (ANSI); the result's [i] is its guide channel, or -1. A pick whose id
// the guide lacks falls back to the names.
std::vector<int> matchChannels(const GuideModel& model, const std::vector<std::string>& names,
                               const PickLookup& picks);

// A name as the matching compares it: without spaces and tabs, ASCII letters in lower case.
std::string matchKey(const std::string& name);

// Whether a channel's name can be a key of the [Guide] section: a key ends at its first "=" and one that
// starts with "[" reads as a section's header.
bool usableAsKey(const std::string& channelName);

}  // namespace guide

/*
 * Finds a guide channel for each listed name: a user's pick goes first, then a lookup of the
 * name's key in a map built once from the guide's display names, so both sides must go through
 * matchKey().
 */
#include "guide/ChannelMatching.h"

#include <unordered_map>

#include "platform/AnsiText.h"

namespace guide {

std::string matchKey(const std::string& name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (c == ' ' || c == '\t') continue;
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

std::vector<int> matchChannels(const GuideModel& model, const std::vector<std::string>& names,
                               const PickLookup& picks) {
  // Display names as the list's names are written: in the ANSI code page.
  std::unordered_map<std::string, int> byName;
  // emplace() keeps an entry that is already there, so of two guide channels with the same key the
  // lower index wins.
  for (size_t c = 0; c < model.channelCount(); ++c) {
    for (size_t n = 0; n < model.channel(c).nameCount; ++n)
      byName.emplace(matchKey(platform::ansiFromUtf8(model.displayName(c, n))), static_cast<int>(c));
  }
  std::vector<int> matches(names.size(), -1);
  for (size_t i = 0; i < names.size(); ++i) {
    std::optional<std::string> pick = picks ? picks(names[i]) : std::nullopt;
    if (pick) matches[i] = model.findChannel(*pick);
    if (matches[i] >= 0) continue;
    auto found = byName.find(matchKey(names[i]));
    // A blank name has an empty key and must not match a blank display name.
    if (found != byName.end() && !found->first.empty()) matches[i] = found->second;
  }
  return matches;
}

bool usableAsKey(const std::string& channelName) {
  size_t first = channelName.find_first_not_of(" \t");
  // Empty and blank names are refused too, and " [x]" as well, since the blanks before the bracket
  // are passed over.
  return first != std::string::npos && channelName[first] != '[' && channelName.find('=') == std::string::npos;
}

}  // namespace guide

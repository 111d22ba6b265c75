#include "settings/GuideSettings.h"

#include "settings/SettingsFile.h"

namespace {

constexpr const char* guideSection = "Guide";

}  // namespace

std::optional<std::string> readGuidePick(SettingsFile& file, const std::string& channelName) {
  std::optional<std::string> id = file.readText(guideSection, channelName.c_str());
  if (id && id->empty()) return std::nullopt;
  return id;
}

bool writeGuidePick(SettingsFile& file, const std::string& channelName, const std::string& guideId) {
  if (guideId.empty()) return file.removeKey(guideSection, channelName.c_str());
  return file.writeString(guideSection, channelName.c_str(), guideId.c_str());
}

// The [Guide] section: the guide channel the user picked for a channel of the list, one key a channel
// ("<channel name>=<guide id>"), so the channel lines stay as they are. Each pick is written at once.
#pragma once

#include <optional>
#include <string>

class SettingsFile;

// The guide id picked for the channel's name, or nothing.
std::optional<std::string> readGuidePick(SettingsFile& file, const std::string& channelName);
// Keeps the pick; an empty id takes it out, so the names decide again. False when the file could not be
// written, or may not be.
bool writeGuidePick(SettingsFile& file, const std::string& channelName, const std::string& guideId);

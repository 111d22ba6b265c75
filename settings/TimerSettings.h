// The [Timers] section as the timers keep it: its keys' texts read whole, and the section written again in
// one rewrite of the file. The timers' text form is theirs (timers/TimerSection.h); here the section is
// lines of text, so the settings know nothing of timers.
#pragma once

#include <optional>
#include <string>
#include <vector>

class SettingsFile;

struct SettingLine {
  std::string key, value;
};

// The key's text in [Timers], however long, or nothing when it is missing.
std::optional<std::string> readTimersKey(SettingsFile& file, const std::string& key);
// Writes the lines in their order and takes out the numbered keys ("Timer7") that the lines no longer
// hold, so a shorter list leaves no old timer behind; any other key of the section stays. False when the
// file could not be written, or may not be.
bool writeTimersSection(SettingsFile& file, const std::vector<SettingLine>& lines);

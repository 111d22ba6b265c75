// The file a timer records into: by default the capture file's folder and the channel's name with the date
// and time ("D:\Video\City Two 2026-12-26 2030.avi"), with the programme's title when the timer comes from
// the guide, made safe for the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace timers {

// The longest path a timer's file may have, as the capture file's name (254 characters).
constexpr size_t longestFilePath = 254;

// One name of a path made one the file system takes: the characters it reserves (< > : " / \ | ? * and
// the control characters) become "_", trailing dots and spaces and leading spaces go, a name that Windows
// keeps for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$, CONOUT$, with or without an
// extension) gets a "_" in front, and an empty name becomes "_".
std::string safeFileName(std::string_view name);

// The default file: the folder of captureFile (up to its last "\" or ":"), then the channel's name, the
// start's date and time and the title (if any), made safe, and ".avi". A name that would make the path too
// long is cut; an empty text comes back when even the folder leaves no room.
std::string defaultTimerFile(const std::string& captureFile, const std::string& channelName, uint64_t start,
                             const std::string& title = std::string());

}  // namespace timers

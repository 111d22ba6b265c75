// Where a snapshot goes: the folder of the capture file, "Snap" and the time stamp, with "-2", "-3", ...
// added while a file of that name exists, so that nothing is ever overwritten.
#pragma once

#include <functional>
#include <string>

// The folder part of a path, up to and including its last "\" or ":" ("" for a bare name).
std::string folderOf(const std::string& path);
// The first free name, or "" when none fits within maxLength characters (or none is free).
std::string snapshotPath(const std::string& folder, const char* stamp,
                         const std::function<bool(const std::string&)>& exists, size_t maxLength);

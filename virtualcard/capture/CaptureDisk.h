// What a recording asks of the disk that holds its file: the free space left, and the file's size, which
// shows whether the writes really reached the disk (AVIFile does not report a failed write).
#pragma once

#include <cstdint>
#include <string>

namespace vcap {

// Free bytes available to the program on the disk of path's folder; false when that cannot be told.
bool freeBytesFor(const std::string& path, uint64_t& freeBytes);
// The file's size; false when it is not an ordinary file that can be asked.
bool fileSize(const std::string& path, uint64_t& size);
// Sets aside bytes for the file, creating it if need be (WM_CAP_FILE_ALLOCATE).
bool allocateFile(const std::string& path, uint64_t bytes);

}  // namespace vcap

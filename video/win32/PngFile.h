// A picture saved as a PNG file through the platform's imaging component (WIC). The file is encoded in
// memory first and made only when the whole of it can be written; a file that cannot be written whole is
// removed again, and an existing file is never replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

struct BgrPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;  // rows top to bottom, three bytes a pixel (blue, green, red), each row padded to 4
  int stride() const { return (width * 3 + 3) & ~3; }
};

// false with the reason, as the system words it, when the file was not saved.
bool savePng(const char* path, const BgrPicture& picture, std::string& reason);
// The system's words for an error code, without the line end.
std::string systemMessage(DWORD error);

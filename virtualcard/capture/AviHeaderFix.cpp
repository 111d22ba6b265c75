#include "virtualcard/capture/AviHeaderFix.h"

#include <cstring>
#include <vector>

#include <windows.h>

namespace vcap {

namespace {

constexpr DWORD headBytes = 64 * 1024;  // the header list sits at the start of the file
constexpr size_t chunkHeader = 8;       // four-character code and size
constexpr size_t listHeader = 12;       // and the list's type
constexpr size_t mainHeaderBytes = 56;  // AVIMAINHEADER without its chunk header
constexpr size_t streamHeaderBytes = 56;
constexpr size_t streamTypeOffset = 0;
constexpr size_t streamLengthOffset = 32;  // dwLength of AVISTREAMHEADER

uint32_t read32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

void write32(std::vector<uint8_t>& d, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool isCode(const std::vector<uint8_t>& d, size_t at, const char* code) {
  return at + 4 <= d.size() && std::memcmp(&d[at], code, 4) == 0;
}

struct Fix {
  uint32_t microSecondsPerFrame;
  bool hasAudio;
  uint32_t audioSamples;
};

// Walks the chunks in [begin, end) and patches the ones named; returns whether anything was patched.
bool patchChunks(std::vector<uint8_t>& d, size_t begin, size_t end, const Fix& fix) {
  bool patched = false;
  for (size_t at = begin; at + chunkHeader <= end;) {
    size_t size = read32(d, at + 4);
    size_t data = at + chunkHeader;
    if (size > end - data) break;
    if (isCode(d, at, "avih") && size >= mainHeaderBytes && fix.microSecondsPerFrame) {
      write32(d, data, fix.microSecondsPerFrame);
      patched = true;
    } else if (isCode(d, at, "strh") && size >= streamHeaderBytes && fix.hasAudio &&
               isCode(d, data + streamTypeOffset, "auds")) {
      write32(d, data + streamLengthOffset, fix.audioSamples);
      patched = true;
    } else if (isCode(d, at, "LIST") && size >= 4 && isCode(d, data, "strl")) {
      patched |= patchChunks(d, data + 4, data + size, fix);
    }
    at = data + size + (size & 1);
  }
  return patched;
}

}  // namespace

bool fixAviHeaders(const std::string& path, uint32_t microSecondsPerFrame, bool hasAudio, uint32_t audioSamples) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::vector<uint8_t> head(headBytes);
  DWORD got = 0;
  bool ok = ReadFile(file, head.data(), headBytes, &got, nullptr) != 0;
  head.resize(got);
  ok = ok && isCode(head, 0, "RIFF") && isCode(head, 8, "AVI ") && isCode(head, 12, "LIST") &&
       isCode(head, 12 + chunkHeader, "hdrl");
  if (ok) {
    size_t listSize = read32(head, 16);
    size_t begin = 12 + listHeader, end = 12 + chunkHeader + listSize;
    ok = end <= head.size() && patchChunks(head, begin, end, {microSecondsPerFrame, hasAudio, audioSamples});
    if (ok) {
      DWORD put = 0;
      ok = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
           WriteFile(file, head.data(), static_cast<DWORD>(end), &put, nullptr) && put == end;
    }
  }
  CloseHandle(file);
  return ok;
}

}  // namespace vcap

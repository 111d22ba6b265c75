// The index chunks of a recording: a stream's standard index (ix##) over some of its chunks, and the first
// part's legacy idx1 over all of that part's chunks, for readers of AVI 1.0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace recorder {

// One data chunk as the indexes list it.
struct ChunkEntry {
  uint64_t dataOffset = 0;  // of the chunk's data, after its 8-byte header
  uint32_t size = 0;        // of the data; 0 for a frame that repeats the one before
  bool keyFrame = true;
};

// A standard index of chunks of one stream, each within 4 GiB after base: entries' offsets count from base.
std::vector<uint8_t> standardIndex(uint32_t stream, uint32_t chunkId, uint64_t base, const ChunkEntry* entries,
                                   size_t count);
constexpr size_t standardIndexSize(size_t count) { return 32 + 8 * count; }

struct LegacyEntry {
  uint32_t chunkId = 0;
  uint32_t moviOffset = 0;  // of the chunk's header, from the movi list's type FOURCC
  uint32_t size = 0;
  bool keyFrame = true;
};

std::vector<uint8_t> legacyIndex(const std::vector<LegacyEntry>& entries);
constexpr size_t legacyIndexSize(size_t count) { return 8 + 16 * count; }

}  // namespace recorder

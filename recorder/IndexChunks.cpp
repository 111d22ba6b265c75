/*
 * Builds both kinds of index as complete chunks in memory: each function reserves the chunk's
 * final size, opens it, adds one fixed-size record an entry and closes it.
 */
#include "recorder/IndexChunks.h"

#include "recorder/AviFormat.h"
#include "recorder/RiffBuilder.h"

namespace recorder {

std::vector<uint8_t> standardIndex(uint32_t stream, uint32_t chunkId, uint64_t base, const ChunkEntry* entries,
                                   size_t count) {
  RiffBuilder riff;
  // Three entries take 32 + 24 = 56 bytes.
  riff.bytes().reserve(standardIndexSize(count));
  size_t at = riff.openChunk(avi::standardIndexId(stream));
  riff.u16(avi::standardIndexLongsPerEntry);
  riff.u8(0);  // bIndexSubType
  riff.u8(avi::indexOfChunks);
  riff.u32(static_cast<uint32_t>(count));
  riff.u32(chunkId);
  riff.u64(base);
  riff.u32(0);  // dwReserved3
  for (size_t i = 0; i < count; ++i) {
    // Only the low 32 bits are kept, so base must not lie after an entry's data offset.
    riff.u32(static_cast<uint32_t>(entries[i].dataOffset - base));
    // The flag marks what is not a key frame, so a key frame's entry is its plain size.
    riff.u32((entries[i].size & avi::sizeMask) | (entries[i].keyFrame ? 0 : avi::deltaFrameBit));
  }
  riff.close(at);
  return std::move(riff.bytes());
}

std::vector<uint8_t> legacyIndex(const std::vector<LegacyEntry>& entries) {
  RiffBuilder riff;
  riff.bytes().reserve(legacyIndexSize(entries.size()));
  size_t at = riff.openChunk(avi::idx1);
  for (const LegacyEntry& entry : entries) {
    riff.u32(entry.chunkId);
    riff.u32(entry.keyFrame ? avi::legacyKeyFrame : 0);
    riff.u32(entry.moviOffset);
    riff.u32(entry.size);
  }
  riff.close(at);
  return std::move(riff.bytes());
}

}  // namespace recorder

// The headers of a recording, built whole from what has been written so far so that the writer can put
// them again in place at every checkpoint: the first RIFF's header block (hdrl with avih, one strl per
// stream with strh, strf and a super index of fixed room, odml with dmlh, then JUNK up to the movi list),
// and the sector that opens every RIFF AVIX part after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "recorder/StreamFormats.h"

namespace recorder {

// The file is laid out in these units: the header block and every part's first sector end on such a
// boundary, so that each can be written again in place as whole sectors of any disk up to 4 KiB sectors.
constexpr uint32_t layoutAlignment = 4096;

constexpr uint32_t videoStream = 0;
constexpr uint32_t soundStream = 1;

// One entry of a stream's super index: where one of its standard indexes lies and what it covers.
struct SuperIndexEntry {
  uint64_t offset = 0;    // of the ix## chunk's FOURCC
  uint32_t size = 0;      // of the whole ix## chunk, its header included
  uint32_t duration = 0;  // frames, or sound blocks (samples of all channels)
};

struct StreamTotals {
  uint32_t length = 0;        // frames, or sound blocks, in the whole file
  uint32_t largestChunk = 0;  // bytes of the largest chunk written
  const std::vector<SuperIndexEntry>* superIndex = nullptr;
};

struct HeaderState {
  uint32_t firstPartFrames = 0;  // avih's count, for readers of AVI 1.0
  bool legacyIndex = false;      // the first part's idx1 is written
  uint32_t riffSize = 0;         // of the first RIFF, and of its movi list
  uint32_t moviSize = 0;
  StreamTotals streams[2];       // video, then sound when there is sound
};

class FirstHeader {
 public:
  FirstHeader(const RecordingSetup& setup, uint32_t superIndexCapacity);

  // Bytes of the block, a whole number of layout units; the movi list's header is its last 12 bytes.
  size_t size() const { return size_; }
  uint32_t streamCount() const { return setup_.sound ? 2 : 1; }
  uint32_t superIndexCapacity() const { return capacity_; }
  // The block for this state, size() bytes. Super index entries beyond the capacity are left out.
  std::vector<uint8_t> build(const HeaderState& state) const;

 private:
  RecordingSetup setup_;
  uint32_t capacity_;
  size_t size_;
};

// The first sector of a RIFF AVIX part: RIFF, JUNK up to the movi list's header at its end.
std::vector<uint8_t> partHeader(uint32_t riffSize, uint32_t moviSize);
constexpr uint32_t partHeaderSize = layoutAlignment;

// The chunk id of a stream's data chunks and of its standard indexes' entries ("00db", "00dc", "01wb").
uint32_t dataChunkId(const RecordingSetup& setup, uint32_t stream);

}  // namespace recorder

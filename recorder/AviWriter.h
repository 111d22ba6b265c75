// One OpenDML AVI 2.0 file written as the chunks come: a first RIFF AVI with the headers and a legacy idx1,
// then RIFF AVIX parts of at most 1 GiB, each stream with standard indexes (ix##) in the movi lists and a
// super index (indx) in the headers. At every checkpoint the indexes of what came since the last one are
// written, then the headers' lengths and sizes in place, so that a file cut at any byte reads to its last
// checkpoint. The writer does not choose when: the caller's clock does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/RecordingFile.h"
#include "recorder/AviHeaders.h"
#include "recorder/BlockStream.h"
#include "recorder/IndexChunks.h"
#include "recorder/StreamFormats.h"

namespace recorder {

struct WriterLimits {
  uint64_t partBytes = 1ull << 30;  // a RIFF part, its header included
  uint64_t fileBytes = 0;           // the largest file the volume takes; 0 for no limit
  size_t blockBytes = 1u << 20;     // each write to the disk, but the last before a checkpoint
  uint32_t superIndexCapacity = 4096;
  // A run of checkpoint indexes of one part is merged into one index when it reaches this length, and when
  // the part ends, so the super index grows by one entry a part or a run, not one a second.
  uint32_t checkpointsPerRun = 64;
  // The first part ends at this many chunks at the latest, which bounds its idx1 (16 bytes each).
  uint32_t legacyEntries = 1u << 18;
};

enum class Append {
  written,
  refused,   // no file can hold it: larger than a chunk may be, or not whole sound blocks
  fileFull,  // the chunk would take the file past the volume's or the format's limits: go on in a new file
  failed,    // the disk refused a write
};

class AviWriter {
 public:
  AviWriter(platform::RecordingFile& file, const RecordingSetup& setup, const WriterLimits& limits);

  // The headers; false when the file does not take them.
  bool begin();
  // A frame; size 0 repeats the frame before (an empty chunk, never a key frame). With stays, the caller
  // keeps the data where it is until holdsData() is false: a large frame whose address is on the layout
  // unit is then written from there, its chunk's data on a layout boundary of the file (JUNK before it),
  // without being copied.
  Append video(const uint8_t* data, uint32_t size, bool keyFrame, bool stays = false);
  // Whole sound blocks.
  Append sound(const uint8_t* data, uint32_t size);
  // The indexes of what came since the last checkpoint, everything on the disk, the headers brought up to
  // date in place.
  bool checkpoint();
  // Indexes, headers and the file's end: the file is complete.
  bool finish();
  // After a failure: the file ends at what the disk holds of it, indexed, with headers to match; at worst
  // at the last checkpoint, which is on the disk already.
  bool salvage();

  bool failed() const { return stream_.failed(); }
  bool holdsData() const { return stream_.holdsOutside(); }
  // What the file still needs at its end, its indexes and padding, beyond the chunks written so far.
  uint64_t closingReserve() const;
  // The file's limit is less than margin bytes of chunks away.
  bool nearLimit(uint64_t margin) const;
  uint32_t frames() const { return streams_[videoStream].length; }
  uint64_t soundBlocks() const { return streams_[soundStream].length; }
  uint64_t bytes() const { return stream_.position(); }
  // The chunk's bytes in the file: header, data, padding.
  static uint64_t chunkBytes(uint32_t size) { return 8 + size + (size & 1); }

 private:
  struct Stream {
    uint32_t chunkId = 0;
    uint32_t length = 0;
    uint32_t largestChunk = 0;
    std::vector<SuperIndexEntry> superIndex;
    std::vector<ChunkEntry> run;   // chunks of the current run of checkpoints
    size_t indexed = 0;            // of run, those a checkpoint index holds
    uint32_t runDuration = 0;      // of those
    uint32_t runCheckpoints = 0;   // super index entries the run has
  };
  struct ClosedPart {
    uint64_t offset;
    uint32_t riffSize, moviSize;
  };

  Append append(uint32_t stream, const uint8_t* data, uint32_t size, bool keyFrame, uint32_t duration,
                bool outside = false);
  bool appendChunk(uint32_t chunkId, const uint8_t* data, uint32_t size, bool outside);
  bool fitsPart(uint32_t stream, uint64_t chunk) const;
  bool fitsFile(uint32_t stream, uint64_t chunk, bool newPart) const;
  bool superIndexFull() const;
  uint64_t closingBytes(uint32_t extraStream) const;
  void dropUnwritten(uint64_t end);
  void backToCheckpoint();
  bool appendIndex(uint32_t stream, size_t first, size_t count, uint32_t duration, SuperIndexEntry& entry);
  bool closeRun(uint32_t stream);
  bool checkpointRun(uint32_t stream);
  bool closePart(bool last);
  bool openPart();
  bool writeHeaders();
  bool rewriteChanged(uint64_t offset, const std::vector<uint8_t>& now, std::vector<uint8_t>& before);
  HeaderState headerState() const;
  uint32_t streamCount() const { return header_.streamCount(); }
  uint32_t durationOf(uint32_t stream, uint32_t size) const;

  platform::RecordingFile& file_;
  RecordingSetup setup_;
  WriterLimits limits_;
  FirstHeader header_;
  BlockStream stream_;
  Stream streams_[2];
  std::vector<LegacyEntry> legacy_;
  std::vector<uint8_t> headerOnDisk_;
  std::vector<uint8_t> partHeaderOnDisk_;
  std::vector<ClosedPart> closedParts_;  // whose headers the next checkpoint writes
  uint32_t part_ = 0;
  uint64_t partStart_ = 0;
  uint64_t moviList_ = 0;   // the movi list's LIST FOURCC in the current part
  uint32_t firstPartFrames_ = 0;
  uint32_t firstRiffSize_ = 0, firstMoviSize_ = 0;
  bool legacyWritten_ = false;
  bool writeLegacy_ = true;
  bool partOpen_ = false;
  bool partHasChunks_ = false;
  uint64_t checkpointEnd_ = 0;  // the stream's position at the last checkpoint, all of it on the disk
  uint32_t checkpointPart_ = 0;
  uint32_t checkpointLengths_[2] = {0, 0};  // what the headers on the disk say
};

}  // namespace recorder

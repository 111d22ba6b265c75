// The recording's bytes on their way to the file. Small pieces (headers, sound, indexes) are copied into
// one block; a large frame the caller keeps in memory until it is written goes from there, without a copy,
// between the pieces before and after it. What is gathered goes to the disk in one write once it reaches
// the block size, and all of it on demand, its last partial sector padded; that sector is kept and
// written again, complete, with what follows it. Every write keeps the layout unit: offsets, sizes and
// addresses (unbuffered writes want it). Whole sectors already on the disk (the headers) are written again
// in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/RecordingFile.h"
#include "recorder/AlignedBuffer.h"

namespace recorder {

class BlockStream {
 public:
  // blockBytes: a multiple of the layout unit.
  BlockStream(platform::RecordingFile& file, size_t blockBytes);

  uint64_t position() const { return runFile_ + (fill_ - runStart_); }
  // Everything before this is on the disk.
  uint64_t durable() const { return durable_; }
  bool failed() const { return failed_; }

  bool append(const void* data, size_t size);
  bool appendZeros(size_t size);
  // Bytes written from where they are: position(), size and the address on the layout unit. The caller
  // keeps them until holdsOutside() is false.
  bool appendOutside(const uint8_t* data, size_t size);
  bool holdsOutside() const { return outside_ > 0; }
  // Everything appended goes to the disk.
  bool writeOut();
  // Written out, and on the disk for good (past the disk's own cache).
  bool sync();
  // Whole layout units at offset, all of them before what is being gathered, written again.
  bool rewrite(uint64_t offset, const uint8_t* data, size_t size);
  // After a failure: goes on from position (at most durable()), dropping what follows; the part of
  // position's sector before it is read back from the file, so the sector can be written again complete.
  bool restart(uint64_t position);

 private:
  struct Piece {
    const uint8_t* data;
    size_t size;
  };

  void closeRun();
  bool writeGathered(size_t padding);

  platform::RecordingFile& file_;
  const size_t blockBytes_;
  AlignedBuffer block_;
  AlignedBuffer scratch_;
  std::vector<Piece> pieces_;  // gathered, in file order, from gatheredFile_ on
  uint64_t gatheredFile_ = 0;
  size_t gathered_ = 0;        // bytes in pieces_
  size_t outside_ = 0;         // of pieces_, those outside the block
  size_t runStart_ = 0;        // the open run of copied bytes: block_[runStart_, fill_) at file runFile_
  size_t fill_ = 0;
  uint64_t runFile_ = 0;
  uint64_t durable_ = 0;
  bool failed_ = false;
};

}  // namespace recorder

// The recording's bytes on their way to the file: appended into one block that goes to the disk whole
// (1 MiB or more, on a layout boundary, as unbuffered writes want), and written out on demand with its last
// partial sector padded; that sector is kept and written again, complete, with what follows it. Whole
// sectors already on the disk (the headers) are written again in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/RecordingFile.h"
#include "recorder/AlignedBuffer.h"

namespace recorder {

class BlockStream {
 public:
  // blockBytes: a multiple of the layout unit.
  BlockStream(platform::RecordingFile& file, size_t blockBytes);

  uint64_t position() const { return base_ + fill_; }
  // Everything before this is on the disk.
  uint64_t durable() const { return durable_; }
  bool failed() const { return failed_; }

  bool append(const void* data, size_t size);
  bool appendZeros(size_t size);
  // Everything appended goes to the disk.
  bool writeOut();
  // Written out, and on the disk for good (past the disk's own cache).
  bool sync();
  // Whole layout units at offset, all of them before the block being filled, written again.
  bool rewrite(uint64_t offset, const uint8_t* data, size_t size);
  // After a failure: goes on from position (at most durable()), dropping what follows; the part of
  // position's sector before it is read back from the file, so the sector can be written again complete.
  bool restart(uint64_t position);

 private:
  bool writeBlock(size_t bytes);

  platform::RecordingFile& file_;
  AlignedBuffer block_;
  AlignedBuffer scratch_;
  uint64_t base_ = 0;  // file offset of block_[0], a layout boundary
  size_t fill_ = 0;
  uint64_t durable_ = 0;
  bool failed_ = false;
};

}  // namespace recorder

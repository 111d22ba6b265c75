#include "recorder/BlockStream.h"

#include <cstring>

#include "recorder/AviHeaders.h"

namespace recorder {

namespace {
constexpr uint64_t alignDown(uint64_t value) { return value / layoutAlignment * layoutAlignment; }
constexpr uint64_t alignUp(uint64_t value) { return alignDown(value + layoutAlignment - 1); }
// Pieces gathered into one write at most; each frame from outside brings two.
constexpr size_t mostPieces = 64;
}  // namespace

BlockStream::BlockStream(platform::RecordingFile& file, size_t blockBytes)
    : file_(file), blockBytes_(alignUp(blockBytes < layoutAlignment ? layoutAlignment : blockBytes)),
      block_(blockBytes_) {}

// The open run joins the gathered pieces; the next run starts on a layout unit of the block.
void BlockStream::closeRun() {
  if (fill_ == runStart_) return;
  if (pieces_.empty()) gatheredFile_ = runFile_;
  pieces_.push_back({block_.data() + runStart_, fill_ - runStart_});
  gathered_ += fill_ - runStart_;
  runFile_ += fill_ - runStart_;
  runStart_ = fill_ = static_cast<size_t>(alignUp(fill_));
}

// The gathered pieces and the open run, the run padded with padding zero bytes to the layout unit.
bool BlockStream::writeGathered(size_t padding) {
  if (failed_) return false;
  const uint64_t end = position();
  memset(block_.data() + fill_, 0, padding);
  fill_ += padding;
  closeRun();
  bool ok = true;
  if (!pieces_.empty()) {
    static_assert(sizeof(Piece) == sizeof(platform::WriteSpan), "pieces are spans");
    std::vector<platform::WriteSpan> spans(pieces_.size());
    for (size_t i = 0; i < pieces_.size(); ++i) spans[i] = {pieces_[i].data, pieces_[i].size};
    ok = file_.write(gatheredFile_, spans.data(), spans.size());
  }
  pieces_.clear();
  gathered_ = outside_ = 0;
  // The padding is no part of the stream: what follows it goes in its place.
  runFile_ = end;
  runStart_ = fill_ = 0;
  if (!ok) {
    failed_ = true;
    return false;
  }
  durable_ = end;
  return true;
}

bool BlockStream::append(const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    if (failed_) return false;
    if (fill_ == block_.size() && !writeGathered(0)) return false;
    size_t part = block_.size() - fill_;
    if (part > size) part = size;
    if (bytes)
      memcpy(block_.data() + fill_, bytes, part);
    else
      memset(block_.data() + fill_, 0, part);
    fill_ += part;
    size -= part;
    if (bytes) bytes += part;
  }
  // A full block: the whole of it in one write.
  if (fill_ == block_.size() && !writeGathered(0)) return false;
  return !failed_;
}

bool BlockStream::appendZeros(size_t size) { return append(nullptr, size); }

bool BlockStream::appendOutside(const uint8_t* data, size_t size) {
  if (failed_) return false;
  closeRun();
  if (pieces_.empty()) gatheredFile_ = runFile_;
  pieces_.push_back({data, size});
  gathered_ += size;
  outside_ += size;
  runFile_ += size;
  if (gathered_ >= blockBytes_ || pieces_.size() + 2 > mostPieces || block_.size() - fill_ < layoutAlignment)
    return writeGathered(0);
  return true;
}

bool BlockStream::writeOut() {
  if (failed_) return false;
  if (fill_ == runStart_ && pieces_.empty()) return true;
  // The last sector, if partial, is padded for the write and kept to be written again complete.
  const size_t partial = static_cast<size_t>(position() % layoutAlignment);
  const size_t keptStart = fill_ - partial;
  const bool keep = partial > 0 && fill_ - runStart_ >= partial;
  uint8_t kept[layoutAlignment];
  if (keep) memcpy(kept, block_.data() + keptStart, partial);
  if (!writeGathered(partial ? layoutAlignment - partial : 0)) return false;
  if (keep) {
    memcpy(block_.data(), kept, partial);
    runFile_ = alignDown(runFile_);
    fill_ = partial;
  }
  return true;
}

bool BlockStream::sync() {
  if (!writeOut()) return false;
  if (!file_.flush()) failed_ = true;
  return !failed_;
}

bool BlockStream::rewrite(uint64_t offset, const uint8_t* data, size_t size) {
  if (failed_) return false;
  if (scratch_.size() < size) scratch_.resize(alignUp(size));
  memcpy(scratch_.data(), data, size);
  if (!file_.write(offset, scratch_.data(), size)) {
    failed_ = true;
    return false;
  }
  return true;
}

bool BlockStream::restart(uint64_t position) {
  if (position > durable_) return false;
  pieces_.clear();
  gathered_ = outside_ = 0;
  runFile_ = alignDown(position);
  runStart_ = 0;
  fill_ = static_cast<size_t>(position - runFile_);
  failed_ = false;
  if (fill_ > 0 && file_.read(runFile_, block_.data(), layoutAlignment) < fill_) {
    failed_ = true;
    return false;
  }
  durable_ = position;
  return true;
}

}  // namespace recorder

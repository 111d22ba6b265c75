#include "recorder/RecordingSession.h"

#include <algorithm>

namespace recorder {

namespace {

constexpr uint64_t microsecondsPerSecond = 1000000;
constexpr uint8_t silentUnsignedSample = 0x80;  // 8-bit PCM is unsigned

}  // namespace

RecordingSession::RecordingSession(platform::RecordingDisk& disk, const RecordingSetup& setup,
                                   const SessionOptions& options, NextPath nextPath)
    : disk_(disk), setup_(setup), options_(options), nextPath_(std::move(nextPath)) {}

RecordingSession::~RecordingSession() = default;

bool RecordingSession::start(const std::string& path, uint64_t captureStart, uint64_t checkpointClock) {
  end_ = SessionEnd::cannotCreate;
  if (!validSetup(setup_)) return false;
  captureStart_ = captureStart;
  soundClock_ = SoundClock(captureStart, setup_.sound ? setup_.sound->samplesPerSecond : 1);
  lastCheckpoint_ = checkpointClock;
  if (!openFile(path)) return false;
  end_ = SessionEnd::running;
  return true;
}

bool RecordingSession::openFile(const std::string& path) {
  const platform::RecordingVolume volume = disk_.volume(path.c_str());
  WriterLimits limits = options_.limits;
  if (volume.largestFile != 0 && (limits.fileBytes == 0 || volume.largestFile < limits.fileBytes))
    limits.fileBytes = volume.largestFile;
  file_ = disk_.create(path.c_str());
  if (!file_) return false;
  writer_ = std::make_unique<AviWriter>(*file_, setup_, limits);
  if (!writer_->begin()) {
    writer_.reset();
    file_.reset();
    return false;
  }
  paths_.push_back(path);
  ++counts_.files;
  updateBytes();
  return true;
}

bool RecordingSession::nextFile() {
  if (!writer_->finish()) {
    fail();
    return false;
  }
  bytesOfClosedFiles_ += writer_->bytes();
  framesBeforeFile_ += writer_->frames();
  soundBeforeFile_ += writer_->soundBlocks();
  writer_.reset();
  file_.reset();
  const std::string path = nextPath_ ? nextPath_(counts_.files + 1) : std::string();
  if (path.empty() || !openFile(path)) {
    end_ = SessionEnd::cannotCreate;
    updateBytes();
    return false;
  }
  return true;
}

uint64_t RecordingSession::fullDiskBytes() const { return 2 * static_cast<uint64_t>(options_.limits.blockBytes); }

// What the disk refused: the free space then tells a full disk from a failing one. The file keeps what the
// disk holds of it.
void RecordingSession::fail() {
  uint64_t free = 0;
  const bool full = disk_.freeBytes(paths_.back().c_str(), free) && free < fullDiskBytes();
  writer_->salvage();
  end_ = full ? SessionEnd::diskFull : SessionEnd::writeFailed;
  counts_.framesWritten = framesBeforeFile_ + writer_->frames();
  counts_.soundBlocks = soundBeforeFile_ + writer_->soundBlocks();
  counts_.bytes = bytesOfClosedFiles_ + file_->size();
}

bool RecordingSession::appended(Append result, const std::function<Append(AviWriter&)>& again) {
  if (result == Append::fileFull) {
    if (!nextFile()) return false;
    alignNewFile();
    if (!running()) return false;
    result = again(*writer_);
  }
  if (result == Append::failed) fail();
  return result == Append::written;
}

void RecordingSession::updateBytes() { counts_.bytes = bytesOfClosedFiles_ + (writer_ ? writer_->bytes() : 0); }

bool RecordingSession::writeVideo(const uint8_t* data, uint32_t size, bool keyFrame, bool stays) {
  const bool written = appended(writer_->video(data, size, keyFrame, stays),
                                [&](AviWriter& w) { return w.video(data, size, keyFrame, stays); });
  if (written) ++counts_.framesWritten;
  if (!written && running()) ++counts_.framesRefused;
  if (running()) updateBytes();
  return written;
}

void RecordingSession::writeSound(const uint8_t* data, uint32_t size) {
  const uint32_t block = setup_.sound->blockAlign();
  // Chunks of at most a second, so that sound and picture interleave however large the buffers come.
  const uint32_t most = std::max<uint32_t>(block, setup_.sound->bytesPerSecond() / block * block);
  while (size > 0 && running()) {
    const uint32_t part = std::min(size, most);
    if (appended(writer_->sound(data, part), [&](AviWriter& w) { return w.sound(data, part); }))
      counts_.soundBlocks += part / block;
    data += part;
    size -= part;
  }
  if (running()) updateBytes();
}

void RecordingSession::writeSilence(uint64_t blocks) {
  const uint32_t block = setup_.sound->blockAlign();
  if (silence_.empty())
    silence_.assign(setup_.sound->bytesPerSecond(), setup_.sound->bitsPerSample == 8 ? silentUnsignedSample : 0);
  const uint64_t perChunk = silence_.size() / block;
  while (blocks > 0 && running()) {
    const uint64_t part = std::min(blocks, perChunk);
    const uint64_t before = counts_.soundBlocks;
    writeSound(silence_.data(), static_cast<uint32_t>(part * block));
    counts_.silenceBlocks += counts_.soundBlocks - before;
    blocks -= part;
  }
}

void RecordingSession::frame(const uint8_t* data, uint32_t size, bool keyFrame, uint64_t captureTime, bool stays) {
  if (!running()) return;
  ++counts_.framesReceived;
  if (options_.avSync) {
    const FrameRate rate{setup_.video.rate, setup_.video.scale};
    const int64_t clock = (setup_.sound ? soundClock_.at(captureTime)
                                        : static_cast<int64_t>(captureTime) - static_cast<int64_t>(captureStart_)) -
                          clockShift_;
    Placement placement = placeFrame(clock, counts_.framesWritten, rate);
    if (placement.leaveOut) {
      ++counts_.framesLeftOut;
      return;
    }
    const uint64_t longest = static_cast<uint64_t>(options_.longestFilledGapMilliseconds) * rate.rate /
                             (static_cast<uint64_t>(rate.scale) * 1000);
    if (placement.repeats > longest) {
      // The frame takes the next place, and what the clock jumped by comes off it from now on.
      clockShift_ += clock - static_cast<int64_t>(counts_.framesWritten * microsecondsPerSecond * rate.scale / rate.rate);
      placement.repeats = 0;
    }
    for (uint32_t r = 0; r < placement.repeats && running(); ++r)
      if (writeVideo(nullptr, 0, false)) ++counts_.framesInserted;
  }
  if (running() && splitDue()) {
    if (!nextFile()) return;
    alignNewFile();
  }
  if (running() && writeVideo(data, size, keyFrame, stays)) largestChunks_ = std::max<uint64_t>(largestChunks_, size);
}

// Sound blocks the sound is ahead of the picture by, after frames frames and soundBlocks blocks.
int64_t RecordingSession::soundAheadBlocks(uint64_t frames, uint64_t soundBlocks) const {
  const uint64_t pictureBlocks = frames * setup_.video.scale * setup_.sound->samplesPerSecond / setup_.video.rate;
  return static_cast<int64_t>(soundBlocks) - static_cast<int64_t>(pictureBlocks);
}

// Near the file's limit (a FAT32 volume: within half a second of data), the next file starts with a frame
// that the sound has reached, so that each file begins with its picture and sound together. The hard
// limit splits wherever it falls.
bool RecordingSession::splitDue() const {
  const uint64_t margin = bytesPerInterval_ / 2 + 4 * (largestChunks_ + 2 * avi::chunkHeaderSize);
  if (!writer_->nearLimit(margin)) return false;
  return !options_.avSync || !setup_.sound ||
         soundAheadBlocks(counts_.framesWritten, counts_.soundBlocks - alignmentSilence_) >= 0;
}

// The sound already written past the picture's end plays at the end of the last file; the new file holds
// silence as long, so that its sound starts where its picture does.
void RecordingSession::alignNewFile() {
  if (!options_.avSync || !setup_.sound) return;
  const int64_t ahead = soundAheadBlocks(counts_.framesWritten, counts_.soundBlocks - alignmentSilence_);
  if (ahead <= 0) return;
  const uint64_t before = counts_.soundBlocks;
  writeSilence(static_cast<uint64_t>(ahead));
  alignmentSilence_ += counts_.soundBlocks - before;
}

void RecordingSession::sound(const uint8_t* data, uint32_t size, uint64_t captureTime) {
  if (!running() || !setup_.sound) return;
  const uint32_t block = setup_.sound->blockAlign();
  if (pendingSound_.empty() && size % block == 0) {
    soundClock_.sound(size / block, captureTime);
    writeSound(data, size);
    return;
  }
  // A buffer that ends within a block: the rest of that block comes with the next one.
  pendingSound_.insert(pendingSound_.end(), data, data + size);
  const size_t whole = pendingSound_.size() / block * block;
  soundClock_.sound(whole / block, captureTime);
  writeSound(pendingSound_.data(), static_cast<uint32_t>(whole));
  pendingSound_.erase(pendingSound_.begin(), pendingSound_.begin() + static_cast<std::ptrdiff_t>(whole));
}

void RecordingSession::soundLost(uint32_t bytes, uint64_t captureTime) {
  if (!running() || !setup_.sound) return;
  const uint64_t blocks = bytes / setup_.sound->blockAlign();
  soundClock_.sound(blocks, captureTime);
  writeSilence(blocks);
}

void RecordingSession::tick(uint64_t checkpointClock) {
  if (!running() || checkpointClock - lastCheckpoint_ < options_.checkpointMilliseconds) return;
  lastCheckpoint_ = checkpointClock;
  if (!writer_->checkpoint()) {
    fail();
    return;
  }
  updateBytes();
  bytesPerInterval_ = counts_.bytes - bytesAtCheckpoint_;
  bytesAtCheckpoint_ = counts_.bytes;
  checkSpace();
}

// The recording ends, complete, while the disk still has room for what the next interval would bring and
// for the indexes: a write refused on a full disk would cost what came since the last checkpoint.
void RecordingSession::checkSpace() {
  uint64_t free = 0;
  if (!disk_.freeBytes(paths_.back().c_str(), free)) return;
  const uint64_t reserve = 2 * bytesPerInterval_ + fullDiskBytes() + writer_->closingReserve();
  if (free >= reserve) return;
  stop();
  if (end_ == SessionEnd::stopped) end_ = SessionEnd::diskFull;
}

// The last file's streams as long as each other: repeats when the sound is longer, silence when the
// picture is.
void RecordingSession::endInStep() {
  if (!options_.avSync || !setup_.sound) return;
  const FrameRate rate{setup_.video.rate, setup_.video.scale};
  const uint32_t perSecond = setup_.sound->samplesPerSecond;
  const uint64_t sound = writer_->soundBlocks();
  const uint64_t soundTime = sound / perSecond * microsecondsPerSecond + sound % perSecond * microsecondsPerSecond / perSecond;
  const Placement placement = placeFrame(static_cast<int64_t>(soundTime), writer_->frames(), rate);
  for (uint32_t r = 0; r < placement.repeats && running(); ++r)
    if (writeVideo(nullptr, 0, false)) ++counts_.framesInserted;
  if (!placement.leaveOut) return;
  const int64_t behind = -soundAheadBlocks(writer_->frames(), writer_->soundBlocks());
  if (behind > 0) writeSilence(static_cast<uint64_t>(behind));
}

void RecordingSession::stop() {
  if (!running()) return;
  endInStep();
  if (!running()) return;
  if (!writer_->finish()) {
    fail();
    return;
  }
  updateBytes();
  end_ = SessionEnd::stopped;
}

}  // namespace recorder

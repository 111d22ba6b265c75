#include "recorder/AviWriter.h"

#include <cstring>

#include "recorder/LittleEndian.h"

namespace recorder {

namespace {

constexpr uint32_t noStream = 2;
// A chunk's size must leave the standard index's key frame bit free, and fit a part with its indexes.
constexpr uint32_t mostChunkBytes = (1u << 30) - (1u << 20);
// The movi list's type FOURCC, from which idx1 counts, follows its LIST and size.
constexpr uint64_t moviTypeOffset = 8;
// What may follow the last chunk of a part before the next part: JUNK up to a layout boundary.
constexpr uint64_t largestPadding = avi::chunkHeaderSize + layoutAlignment;
// Frames this large, kept by the caller, are written from where they are.
constexpr uint32_t smallestOutsideFrame = 64 * 1024;

constexpr uint64_t paddedEnd(uint64_t dataOffset, uint32_t size) { return dataOffset + size + (size & 1); }

constexpr uint64_t alignUp(uint64_t value) { return (value + layoutAlignment - 1) / layoutAlignment * layoutAlignment; }

}  // namespace

AviWriter::AviWriter(platform::RecordingFile& file, const RecordingSetup& setup, const WriterLimits& limits)
    : file_(file), setup_(setup), limits_(limits), header_(setup, limits.superIndexCapacity),
      stream_(file, limits.blockBytes) {
  for (uint32_t s = 0; s < streamCount(); ++s) streams_[s].chunkId = dataChunkId(setup, s);
}

uint32_t AviWriter::durationOf(uint32_t stream, uint32_t size) const {
  return stream == videoStream ? 1 : size / setup_.sound->blockAlign();
}

bool AviWriter::begin() {
  if (file_.alignment() == 0 || layoutAlignment % file_.alignment() != 0) return false;
  moviList_ = header_.size() - avi::listHeaderSize;
  partStart_ = 0;
  part_ = 0;
  partOpen_ = true;
  headerOnDisk_ = header_.build(headerState());
  if (!stream_.append(headerOnDisk_.data(), headerOnDisk_.size()) || !stream_.sync()) return false;
  checkpointEnd_ = stream_.position();
  return true;
}

HeaderState AviWriter::headerState() const {
  HeaderState state;
  const bool inFirstPart = part_ == 0 && partOpen_;
  state.firstPartFrames = inFirstPart ? streams_[videoStream].length : firstPartFrames_;
  state.legacyIndex = legacyWritten_;
  if (inFirstPart) {
    // Everything written so far; at the end of the header block that is the empty movi list alone.
    const uint64_t end = stream_.position() > header_.size() ? stream_.position() : header_.size();
    state.riffSize = static_cast<uint32_t>(end - avi::chunkHeaderSize);
    state.moviSize = static_cast<uint32_t>(end - moviList_ - avi::chunkHeaderSize);
  } else {
    state.riffSize = firstRiffSize_;
    state.moviSize = firstMoviSize_;
  }
  for (uint32_t s = 0; s < streamCount(); ++s)
    state.streams[s] = {streams_[s].length, streams_[s].largestChunk, &streams_[s].superIndex};
  return state;
}

Append AviWriter::video(const uint8_t* data, uint32_t size, bool keyFrame, bool stays) {
  const bool outside = stays && size >= smallestOutsideFrame && reinterpret_cast<uintptr_t>(data) % layoutAlignment == 0;
  return append(videoStream, data, size, size > 0 && keyFrame, 1, outside);
}

Append AviWriter::sound(const uint8_t* data, uint32_t size) {
  if (streamCount() < 2 || size == 0 || size % setup_.sound->blockAlign() != 0) return Append::refused;
  return append(soundStream, data, size, true, durationOf(soundStream, size));
}

uint64_t AviWriter::closingBytes(uint32_t extraStream) const {
  uint64_t bytes = 0;
  for (uint32_t s = 0; s < streamCount(); ++s) {
    size_t count = streams_[s].run.size() + (s == extraStream ? 1 : 0);
    if (count > 0) bytes += standardIndexSize(count);
  }
  if (part_ == 0 && writeLegacy_) bytes += legacyIndexSize(legacy_.size() + (extraStream != noStream ? 1 : 0));
  return bytes;
}

uint64_t AviWriter::closingReserve() const { return closingBytes(noStream) + largestPadding; }

bool AviWriter::nearLimit(uint64_t margin) const {
  return limits_.fileBytes != 0 && stream_.position() + closingReserve() + partHeaderSize + margin > limits_.fileBytes;
}

bool AviWriter::fitsPart(uint32_t stream, uint64_t chunk) const {
  if (!partHasChunks_) return true;
  if (part_ == 0 && legacy_.size() >= limits_.legacyEntries) return false;
  return stream_.position() + chunk + closingBytes(stream) + largestPadding - partStart_ <= limits_.partBytes;
}

bool AviWriter::fitsFile(uint32_t stream, uint64_t chunk, bool newPart) const {
  if (limits_.fileBytes == 0) return true;
  uint64_t end = stream_.position();
  if (newPart)
    end += closingBytes(noStream) + largestPadding + partHeaderSize + chunk + standardIndexSize(1);
  else
    end += chunk + closingBytes(stream);
  return end <= limits_.fileBytes;
}

// A run's merge may need one more entry than it frees, and every stream's run may be merged at once.
bool AviWriter::superIndexFull() const {
  for (uint32_t s = 0; s < streamCount(); ++s) {
    const Stream& st = streams_[s];
    if (st.superIndex.size() - st.runCheckpoints + limits_.checkpointsPerRun + 1 > limits_.superIndexCapacity)
      return true;
  }
  return false;
}

Append AviWriter::append(uint32_t stream, const uint8_t* data, uint32_t size, bool keyFrame, uint32_t duration,
                         bool outside) {
  if (failed()) return Append::failed;
  if (size > mostChunkBytes) return Append::refused;
  Stream& s = streams_[stream];
  if (static_cast<uint64_t>(s.length) + duration > 0xFFFFFFFFull || superIndexFull()) return Append::fileFull;
  const uint64_t chunk = chunkBytes(size) + (outside ? largestPadding : 0);
  const bool newPart = !fitsPart(stream, chunk);
  if (!fitsFile(stream, chunk, newPart)) return Append::fileFull;
  if (newPart && (!closePart(false) || !openPart())) return Append::failed;
  if (!appendChunk(s.chunkId, data, size, outside)) return Append::failed;
  const uint64_t at = stream_.position() - chunkBytes(size);
  s.run.push_back({at + avi::chunkHeaderSize, size, keyFrame});
  if (part_ == 0) legacy_.push_back({s.chunkId, static_cast<uint32_t>(at - moviList_ - moviTypeOffset), size, keyFrame});
  s.length += duration;
  if (size > s.largestChunk) s.largestChunk = size;
  partHasChunks_ = true;
  return Append::written;
}

// The chunk's header and data, padded to a word. A frame written from outside starts its data on a layout
// boundary, with JUNK before its header; its last partial unit is copied.
bool AviWriter::appendChunk(uint32_t chunkId, const uint8_t* data, uint32_t size, bool outside) {
  if (outside) {
    uint64_t gap = (layoutAlignment - (stream_.position() + avi::chunkHeaderSize) % layoutAlignment) % layoutAlignment;
    if (gap > 0 && gap < avi::chunkHeaderSize) gap += layoutAlignment;
    if (gap > 0) {
      uint8_t junk[avi::chunkHeaderSize];
      put32(junk, avi::JUNK);
      put32(junk + 4, static_cast<uint32_t>(gap - avi::chunkHeaderSize));
      if (!stream_.append(junk, sizeof junk) || !stream_.appendZeros(gap - avi::chunkHeaderSize)) return false;
    }
  }
  uint8_t head[avi::chunkHeaderSize];
  put32(head, chunkId);
  put32(head + 4, size);
  if (!stream_.append(head, sizeof head)) return false;
  const uint32_t whole = outside ? size / layoutAlignment * layoutAlignment : 0;
  if (whole > 0 && !stream_.appendOutside(data, whole)) return false;
  if (size > whole && !stream_.append(data + whole, size - whole)) return false;
  return (size & 1) == 0 || stream_.appendZeros(1);
}

bool AviWriter::appendIndex(uint32_t stream, size_t first, size_t count, uint32_t duration, SuperIndexEntry& entry) {
  Stream& s = streams_[stream];
  std::vector<uint8_t> index = standardIndex(stream, s.chunkId, partStart_, s.run.data() + first, count);
  entry = {stream_.position(), static_cast<uint32_t>(index.size()), duration};
  return stream_.append(index.data(), index.size());
}

bool AviWriter::checkpointRun(uint32_t stream) {
  Stream& s = streams_[stream];
  if (s.indexed == s.run.size()) return true;
  if (s.runCheckpoints + 1 >= limits_.checkpointsPerRun) return closeRun(stream);
  uint32_t duration = 0;
  for (size_t i = s.indexed; i < s.run.size(); ++i) duration += durationOf(stream, s.run[i].size);
  SuperIndexEntry entry;
  if (!appendIndex(stream, s.indexed, s.run.size() - s.indexed, duration, entry)) return false;
  s.superIndex.push_back(entry);
  ++s.runCheckpoints;
  s.indexed = s.run.size();
  s.runDuration += duration;
  return true;
}

// One index over the whole run, in place of the run's checkpoint indexes in the super index. Those stay in
// the movi list, where readers of the chunks pass over them.
bool AviWriter::closeRun(uint32_t stream) {
  Stream& s = streams_[stream];
  if (s.run.empty()) return true;
  uint32_t duration = s.runDuration;
  for (size_t i = s.indexed; i < s.run.size(); ++i) duration += durationOf(stream, s.run[i].size);
  SuperIndexEntry entry;
  if (!appendIndex(stream, 0, s.run.size(), duration, entry)) return false;
  s.superIndex.resize(s.superIndex.size() - s.runCheckpoints);
  s.superIndex.push_back(entry);
  s.run.clear();
  s.indexed = 0;
  s.runCheckpoints = 0;
  s.runDuration = 0;
  return true;
}

bool AviWriter::closePart(bool last) {
  for (uint32_t s = 0; s < streamCount(); ++s)
    if (!closeRun(s)) return false;
  const uint64_t moviEnd = stream_.position();
  if (part_ == 0 && writeLegacy_) {
    std::vector<uint8_t> index = legacyIndex(legacy_);
    if (!stream_.append(index.data(), index.size())) return false;
    legacyWritten_ = true;
    legacy_ = std::vector<LegacyEntry>();
  }
  if (!last) {
    // The next part starts on a layout boundary, so its first sector can be written again in place.
    const uint64_t next = alignUp(stream_.position() + avi::chunkHeaderSize);
    uint8_t head[avi::chunkHeaderSize];
    put32(head, avi::JUNK);
    put32(head + 4, static_cast<uint32_t>(next - stream_.position() - avi::chunkHeaderSize));
    if (!stream_.append(head, sizeof head) || !stream_.appendZeros(next - stream_.position())) return false;
  }
  const uint32_t riffSize = static_cast<uint32_t>(stream_.position() - partStart_ - avi::chunkHeaderSize);
  const uint32_t moviSize = static_cast<uint32_t>(moviEnd - moviList_ - avi::chunkHeaderSize);
  if (part_ == 0) {
    firstRiffSize_ = riffSize;
    firstMoviSize_ = moviSize;
    firstPartFrames_ = streams_[videoStream].length;
  } else {
    closedParts_.push_back({partStart_, riffSize, moviSize});
  }
  partOpen_ = false;
  return true;
}

bool AviWriter::openPart() {
  partStart_ = stream_.position();
  ++part_;
  moviList_ = partStart_ + partHeaderSize - avi::listHeaderSize;
  // Until the next checkpoint the part reads as holding an empty movi list.
  partHeaderOnDisk_ = partHeader(partHeaderSize - avi::chunkHeaderSize, 4);
  partOpen_ = true;
  partHasChunks_ = false;
  return stream_.append(partHeaderOnDisk_.data(), partHeaderOnDisk_.size());
}

// Sector by sector from the back, each its own write: a write cut short leaves the later fields new and
// the earlier old, and a super index's entries come after its count.
bool AviWriter::rewriteChanged(uint64_t offset, const std::vector<uint8_t>& now, std::vector<uint8_t>& before) {
  for (size_t sector = now.size() / layoutAlignment; sector-- > 0;) {
    const size_t at = sector * layoutAlignment;
    if (before.size() == now.size() && memcmp(before.data() + at, now.data() + at, layoutAlignment) == 0) continue;
    if (!stream_.rewrite(offset + at, now.data() + at, layoutAlignment)) return false;
  }
  before = now;
  return true;
}

// From the back of the file to its front: the current part, the parts closed since the last checkpoint,
// then the first header with the super indexes.
bool AviWriter::writeHeaders() {
  if (part_ > 0 && partOpen_) {
    std::vector<uint8_t> current =
        partHeader(static_cast<uint32_t>(stream_.position() - partStart_ - avi::chunkHeaderSize),
                   static_cast<uint32_t>(stream_.position() - moviList_ - avi::chunkHeaderSize));
    if (!rewriteChanged(partStart_, current, partHeaderOnDisk_)) return false;
  }
  for (size_t i = closedParts_.size(); i-- > 0;) {
    const ClosedPart& closed = closedParts_[i];
    std::vector<uint8_t> sector = partHeader(closed.riffSize, closed.moviSize);
    if (!stream_.rewrite(closed.offset, sector.data(), sector.size())) return false;
  }
  closedParts_.clear();
  return rewriteChanged(0, header_.build(headerState()), headerOnDisk_);
}

bool AviWriter::checkpoint() {
  if (failed()) return false;
  for (uint32_t s = 0; s < streamCount(); ++s)
    if (!checkpointRun(s)) return false;
  if (!stream_.sync()) return false;
  // The data is on the disk: a salvage keeps it, whatever state the headers are left in.
  checkpointEnd_ = stream_.position();
  checkpointPart_ = part_;
  if (!writeHeaders()) return false;
  for (uint32_t s = 0; s < streamCount(); ++s) checkpointLengths_[s] = streams_[s].length;
  return true;
}

bool AviWriter::finish() {
  if (failed() || !closePart(true) || !stream_.sync() || !writeHeaders()) return false;
  if (!file_.truncate(stream_.position()) || !file_.flush()) return false;
  return true;
}

// The chunks after the last checkpoint that end before end stay; the others go from the runs and counts.
void AviWriter::dropUnwritten(uint64_t end) {
  for (uint32_t s = 0; s < streamCount(); ++s) {
    Stream& st = streams_[s];
    while (st.run.size() > st.indexed && paddedEnd(st.run.back().dataOffset, st.run.back().size) > end) {
      st.length -= durationOf(s, st.run.back().size);
      st.run.pop_back();
    }
  }
  if (part_ == 0)
    while (!legacy_.empty() &&
           paddedEnd(moviList_ + moviTypeOffset + legacy_.back().moviOffset + avi::chunkHeaderSize,
                     legacy_.back().size) > end)
      legacy_.pop_back();
}

void AviWriter::backToCheckpoint() {
  for (uint32_t s = 0; s < streamCount(); ++s) streams_[s].length = checkpointLengths_[s];
  file_.truncate(checkpointEnd_);
}

bool AviWriter::salvage() {
  if (checkpointEnd_ == 0) return false;
  // Only chunks follow the last checkpoint within its part; what a new part began with is given up.
  uint64_t end = checkpointEnd_;
  if (part_ == checkpointPart_ && partOpen_) {
    for (uint32_t s = 0; s < streamCount(); ++s) {
      const Stream& st = streams_[s];
      for (size_t i = st.indexed; i < st.run.size(); ++i) {
        uint64_t chunkEnd = paddedEnd(st.run[i].dataOffset, st.run[i].size);
        if (chunkEnd <= stream_.durable() && chunkEnd > end) end = chunkEnd;
      }
    }
  }
  // No idx1 then: on a full disk it may be too large for what is left, and the super indexes cover all.
  writeLegacy_ = false;
  if (end > checkpointEnd_) {
    dropUnwritten(end);
    if (stream_.restart(end) && finish()) return true;
  }
  backToCheckpoint();
  return true;
}

}  // namespace recorder

/*
 * Reads AVI files through a ByteSource, including long OpenDML files and ones cut off while being
 * written. open() parses the headers into streams_, finds the movi lists, then fills each stream's
 * chunk list from the first source that yields chunks: super indexes, the old idx1, or a walk over
 * the movi lists. A tail recovery can add chunks after the last known one. finishStreams then
 * derives the tables that readFrame and readSound look up, so it has to run last. Sizes and
 * offsets from the file are checked against its real size before use.
 */
#include "recorder/AviReader.h"

#include <algorithm>

#include "recorder/AviFormat.h"
#include "recorder/LittleEndian.h"

namespace recorder {

namespace {

// These cap the streams kept, the bytes of a stream format read into memory, and the size of a
// chunk accepted into a stream's list.
constexpr size_t largestStreams = 16;
constexpr uint32_t largestFormat = 1u << 16;
constexpr uint32_t largestChunkSize = 1u << 30;
constexpr uint32_t streamHeaderRead = 48;  // up to dwSampleSize
constexpr uint32_t superIndexFieldsSize = 24;
constexpr uint64_t microsecondsPerSecond = 1000000;

bool digit(uint32_t c) { return c >= '0' && c <= '9'; }

// "00dc" -> 0, "01wb" -> 1; -1 for a FOURCC that names no stream.
int streamNumber(uint32_t id) {
  const uint32_t a = id & 0xFF, b = (id >> 8) & 0xFF;
  if (!digit(a) || !digit(b)) return -1;
  return static_cast<int>((a - '0') * 10 + (b - '0'));
}

uint16_t chunkType(uint32_t id) { return static_cast<uint16_t>(id >> 16); }

// Compares only the two low bytes, so "ix00" and "ix01" both match whatever the stream digits are.
bool standardIndexChunk(uint32_t id) { return (id & 0xFFFF) == ('i' | 'x' << 8); }

// RIFF data is followed by a pad byte when its size is odd, and the size field leaves that byte
// out: 5 takes up 6. The 64-bit result keeps 0xFFFFFFFF from wrapping.
uint64_t padded(uint32_t size) { return static_cast<uint64_t>(size) + (size & 1); }

}  // namespace

bool AviReader::readAt(uint64_t offset, void* data, size_t size) const {
  // The offset is tested first so that the subtraction cannot wrap. A short read counts as
  // failure, so callers get all the bytes or false.
  return offset <= fileSize_ && size <= fileSize_ - offset && source_->read(offset, data, size) == size;
}

// The id must fit its stream's type: "01wb" is refused when stream 1 is video. Streams that are
// neither video nor sound accept any type.
int AviReader::streamOfChunkId(uint32_t id) const {
  const int number = streamNumber(id);
  if (number < 0 || static_cast<size_t>(number) >= streams_.size()) return -1;
  const uint16_t type = chunkType(id);
  const uint32_t streamType = streams_[number].type;
  if (streamType == avi::vids) return type == avi::uncompressedVideo || type == avi::compressedVideo ? number : -1;
  if (streamType == avi::auds) return type == avi::waveBytes ? number : -1;
  return number;
}

// Starts from a fresh state, so a reader can be used again. False means no AVI header, no header
// list or no stream; a file without an index still opens. The source is kept by pointer and must
// outlive the reader's use of it.
bool AviReader::open(ByteSource& source, const ReaderOptions& options) {
  *this = AviReader();
  source_ = &source;
  fileSize_ = source.size();
  uint8_t head[12];
  if (!readAt(0, head, sizeof head) || get32(head) != avi::RIFF || get32(head + 8) != avi::AVI_) return false;
  riffParts_ = 1;
  // The size field does not count the 8 bytes before the data. The end is clipped to the file,
  // since a recording cut short may claim more than is there.
  const uint64_t riffEnd = std::min<uint64_t>(8 + static_cast<uint64_t>(get32(head + 4)), fileSize_);
  bool headers = false;
  for (uint64_t at = 12; at + 8 <= riffEnd;) {
    uint8_t chunk[12];
    if (!readAt(at, chunk, 8)) break;
    const uint32_t id = get32(chunk), size = get32(chunk + 4);
    const uint64_t end = std::min(at + 8 + size, riffEnd);
    if (id == avi::LIST && size >= 4 && readAt(at + 8, chunk + 8, 4)) {
      const uint32_t type = get32(chunk + 8);
      if (type == avi::hdrl && !headers) headers = readHeaderList(at + 12, end);
      if (type == avi::movi && movis_.empty()) {
        // idx1 offsets count from the list's type FOURCC, so that position is kept apart from the
        // span, which begins 4 bytes later at the first chunk.
        firstMovi_ = at + 8;
        movis_.push_back({at + 12, end});
      }
    } else if (id == avi::idx1) {
      legacy_ = {at + 8, end};
    }
    // Steps by the declared size, not the clipped end. Each step is at least 8 bytes, so even
    // chunks of size zero cannot stall the loop.
    at += 8 + padded(size);
  }
  if (!headers || streams_.empty()) return false;
  // Comes before the indexes because the fallback walk needs the movi lists of all parts, not just
  // the first.
  readParts();
  loadSuperIndexes();
  if (indexKind_ == IndexKind::none) loadLegacyIndex();
  if (indexKind_ == IndexKind::none) {
    for (const Span& movi : movis_) walkChunks(movi.begin, movi.end, false);
    for (const ReaderStream& stream : streams_)
      if (!stream.chunks.empty()) indexKind_ = IndexKind::movi;
  }
  // Starts where the known chunks end, so the lists must already be filled.
  if (options.recoverTail) recoverTail();
  finishStreams();
  return true;
}

// Chunks it cannot read end the loop without failure; open() judges the result by whether a stream
// was found.
bool AviReader::readHeaderList(uint64_t begin, uint64_t end) {
  for (uint64_t at = begin; at + 8 <= end;) {
    uint8_t chunk[12];
    if (!readAt(at, chunk, 8)) break;
    const uint32_t id = get32(chunk), size = get32(chunk + 4);
    const uint64_t chunkEnd = std::min(at + 8 + size, end);
    uint8_t fields[40];
    if (id == avi::avih && size >= 20 && readAt(at + 8, fields, 20)) {
      // Fills the count only while it is zero, so this smaller figure cannot replace one already
      // taken from the extended header.
      if (totalFrames_ == 0) totalFrames_ = get32(fields + 16);
    } else if (id == avi::LIST && size >= 4 && readAt(at + 8, chunk + 8, 4)) {
      const uint32_t type = get32(chunk + 8);
      if (type == avi::strl) readStreamList(at + 12, chunkEnd);
      // The extended header's count is the whole file's; avih's only the first part's.
      if (type == avi::odml && chunkEnd >= at + 24 && readAt(at + 12, fields, 12) && get32(fields) == avi::dmlh &&
          get32(fields + 4) >= 4)
        totalFrames_ = get32(fields + 8);
    }
    at += 8 + padded(size);
  }
  return true;
}

// Pushes a stream and its super index span together, so the same number selects both. A list
// without a usable strh adds neither.
void AviReader::readStreamList(uint64_t begin, uint64_t end) {
  if (streams_.size() >= largestStreams) return;
  ReaderStream stream;
  Span superIndex{0, 0};
  bool header = false;
  for (uint64_t at = begin; at + 8 <= end;) {
    uint8_t chunk[8];
    if (!readAt(at, chunk, 8)) break;
    const uint32_t id = get32(chunk), size = get32(chunk + 4);
    const uint64_t data = at + 8;
    uint8_t fields[streamHeaderRead];
    if (id == avi::strh && size >= streamHeaderRead && readAt(data, fields, streamHeaderRead)) {
      stream.type = get32(fields);
      stream.handler = get32(fields + 4);
      stream.scale = get32(fields + 20);
      stream.rate = get32(fields + 24);
      stream.length = get32(fields + 32);
      stream.sampleSize = get32(fields + 44);
      header = true;
    } else if (id == avi::strf && size <= largestFormat && data + size <= end) {
      stream.format.resize(size);
      if (!readAt(data, stream.format.data(), size)) stream.format.clear();
    } else if (id == avi::indx) {
      // Only the place is noted here; loadSuperIndexes reads it once all streams are known.
      superIndex = {data, std::min(data + size, end)};
    }
    at += 8 + padded(size);
  }
  if (!header) return;
  const std::vector<uint8_t>& f = stream.format;
  if (stream.type == avi::vids && f.size() >= avi::bitmapInfoHeaderSize) {
    stream.video.width = static_cast<int32_t>(get32(f.data() + 4));
    stream.video.height = static_cast<int32_t>(get32(f.data() + 8));
    stream.video.bitCount = static_cast<uint16_t>(get16(f.data() + 14));
    stream.video.compression = get32(f.data() + 16);
    stream.video.imageSize = get32(f.data() + 20);
    stream.video.handler = stream.handler;
    stream.video.rate = stream.rate;
    stream.video.scale = stream.scale;
    // biSize counts a codec's own data; a palette follows it.
    const size_t header = std::min<size_t>(std::max<size_t>(get32(f.data()), avi::bitmapInfoHeaderSize), f.size());
    stream.video.extra.assign(f.begin() + avi::bitmapInfoHeaderSize, f.begin() + header);
    if (stream.video.bitCount <= 8) {
      const uint32_t used = get32(f.data() + 32);
      // A count of zero means the full palette for the bit depth, so 256 entries at 8 bits. The
      // copy below is limited to 256 entries and to the bytes present.
      const size_t entries = used ? used : size_t{1} << stream.video.bitCount;
      stream.video.palette.assign(f.begin() + header, f.begin() + std::min(f.size(), header + 4 * std::min<size_t>(entries, 256)));
    }
  }
  if (stream.type == avi::auds && f.size() >= 16 && get16(f.data()) == avi::pcmFormatTag) {
    stream.sound.channels = static_cast<uint16_t>(get16(f.data() + 2));
    stream.sound.samplesPerSecond = get32(f.data() + 4);
    stream.sound.bitsPerSample = static_cast<uint16_t>(get16(f.data() + 14));
    // validSetup takes a whole setup, so a 1 by 1 picture is filled in to let it judge the sound.
    // The stored block size must also agree with the one computed from the format.
    RecordingSetup check;
    check.video.width = check.video.height = check.video.bitCount = 1;
    check.sound = stream.sound;
    stream.pcm = validSetup(check) && get16(f.data() + 12) == stream.sound.blockAlign();
  }
  streams_.push_back(std::move(stream));
  superIndexes_.push_back(superIndex);
}

void AviReader::readParts() {
  uint8_t head[12];
  if (!readAt(0, head, 8)) return;
  // Parts follow one another directly, so the first RIFF's size leads to the second. If that size
  // is still 0, this lands on 8, where no RIFF stands, and the loop finds no parts.
  uint64_t at = 8 + padded(get32(head + 4));
  while (at + 12 <= fileSize_ && readAt(at, head, 12) && get32(head) == avi::RIFF && get32(head + 8) == avi::AVIX) {
    ++riffParts_;
    const uint32_t size = get32(head + 4);
    const uint64_t end = std::min(at + 8 + size, fileSize_);
    for (uint64_t child = at + 12; child + 12 <= end;) {
      uint8_t chunk[12];
      if (!readAt(child, chunk, 12)) break;
      const uint32_t childSize = get32(chunk + 4);
      if (get32(chunk) == avi::LIST && childSize >= 4 && get32(chunk + 8) == avi::movi) {
        movis_.push_back({child + 12, std::min(child + 8 + childSize, end)});
        break;
      }
      child += 8 + padded(childSize);
    }
    at += 8 + padded(size);
  }
}

void AviReader::loadSuperIndexes() {
  for (size_t s = 0; s < streams_.size(); ++s) {
    const Span span = superIndexes_[s];
    uint8_t fields[superIndexFieldsSize];
    if (span.end < span.begin + superIndexFieldsSize || !readAt(span.begin, fields, sizeof fields)) continue;
    if (get16(fields) != avi::superIndexLongsPerEntry || fields[3] != avi::indexOfIndexes) continue;
    // The entry count is limited to what the chunk has room for: 88 bytes hold 24 of fields and 4
    // entries, so a claimed 9 becomes 4.
    const uint64_t room = (span.end - span.begin - superIndexFieldsSize) / avi::superIndexEntrySize;
    const uint64_t count = std::min<uint64_t>(get32(fields + 4), room);
    std::vector<uint8_t> entries(static_cast<size_t>(count * avi::superIndexEntrySize));
    if (!readAt(span.begin + superIndexFieldsSize, entries.data(), entries.size())) continue;
    // Each standard index once, in the file's order: a super index that names one twice, or goes back,
    // adds nothing (and no reading of the same index over and over).
    uint64_t last = 0;
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* entry = entries.data() + i * avi::superIndexEntrySize;
      const uint64_t offset = get64(entry);
      if (offset <= last && i > 0) continue;
      last = offset;
      readStandardIndex(s, offset);
    }
    // One stream with chunks is enough to settle on this kind, and open() then skips idx1 and the
    // walk.
    if (!streams_[s].chunks.empty()) indexKind_ = IndexKind::superIndex;
  }
}

void AviReader::readStandardIndex(size_t stream, uint64_t offset) {
  uint8_t head[avi::indexHeaderSize];
  if (!readAt(offset, head, sizeof head) || !standardIndexChunk(get32(head))) return;
  if (get16(head + 8) != avi::standardIndexLongsPerEntry || head[10] != 0 || head[11] != avi::indexOfChunks)
    return;
  const uint32_t size = get32(head + 4);
  // Entries hold 32-bit offsets relative to this 64-bit base, which is how they reach beyond 4
  // GiB. They point at a chunk's data, not at its header.
  const uint64_t base = get64(head + 20);
  const uint64_t data = offset + avi::indexHeaderSize;
  // Of a cut index, the entries the file holds.
  const uint64_t room = std::min<uint64_t>(size < 24 ? 0 : size - 24, fileSize_ - data) / avi::standardIndexEntrySize;
  const uint64_t count = std::min<uint64_t>(get32(head + 12), room);
  std::vector<uint8_t> entries(static_cast<size_t>(count * avi::standardIndexEntrySize));
  if (!readAt(data, entries.data(), entries.size())) return;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = entries.data() + i * avi::standardIndexEntrySize;
    const uint64_t relative = get32(entry);
    const uint32_t sizeField = get32(entry + 4);
    // Both comparisons come before the addition, so the sum stays within the file and cannot wrap.
    if (base > fileSize_ || relative > fileSize_ - base) return;
    // The top bit marks a frame that is not a key frame, and the rest is the size: 0x80001000 is a
    // delta frame of 4096 bytes.
    if (!addChunk(stream, base + relative, sizeField & avi::sizeMask,
                  !(sizeField & avi::deltaFrameBit)))
      return;
  }
}

void AviReader::loadLegacyIndex() {
  if (legacy_.end < legacy_.begin + avi::oldIndexEntrySize) return;
  // Divides and multiplies to drop an incomplete last entry: 40 bytes give 32, two entries.
  std::vector<uint8_t> entries(static_cast<size_t>(legacy_.end - legacy_.begin) / avi::oldIndexEntrySize *
                               avi::oldIndexEntrySize);
  if (!readAt(legacy_.begin, entries.data(), entries.size())) return;
  // Offsets count from the movi list's type FOURCC, or, in some writers' files, from the file's start.
  uint64_t base = firstMovi_;
  uint8_t id[4];
  // Tries the first entry's offset both ways. The file's start is chosen only if the entry's id is
  // found there and not at the place counted from the movi list.
  if (readAt(get32(entries.data() + 8), id, 4) && get32(id) == get32(entries.data()) &&
      !(readAt(firstMovi_ + get32(entries.data() + 8), id, 4) && get32(id) == get32(entries.data())))
    base = 0;
  for (size_t at = 0; at < entries.size(); at += avi::oldIndexEntrySize) {
    const uint8_t* entry = entries.data() + at;
    const int stream = streamOfChunkId(get32(entry));
    if (stream < 0) continue;
    // Unlike a standard index, idx1 points at the chunk's header, so 8 more bytes lead to the
    // data.
    const uint64_t data = base + get32(entry + 8) + avi::chunkHeaderSize;
    if (!addChunk(static_cast<size_t>(stream), data, get32(entry + 12), (get32(entry + 4) & avi::legacyKeyFrame) != 0))
      break;
  }
  for (const ReaderStream& stream : streams_)
    if (!stream.chunks.empty()) indexKind_ = IndexKind::legacy;
}

// False means the chunk lies outside the file or is too large, and callers then stop reading their
// index or walk. An entry at or before the last one is skipped but returns true, which keeps each
// list in strictly rising file order without duplicates.
bool AviReader::addChunk(size_t stream, uint64_t dataOffset, uint32_t size, bool keyFrame) {
  if (dataOffset < 8 || dataOffset > fileSize_ || size > fileSize_ - dataOffset || size > largestChunkSize)
    return false;
  std::vector<ChunkEntry>& chunks = streams_[stream].chunks;
  // An empty chunk has no picture of its own, so it is never marked as a key frame.
  if (chunks.empty() || dataOffset > chunks.back().dataOffset) chunks.push_back({dataOffset, size, keyFrame && size > 0});
  return true;
}

// Chunk after chunk, into RIFF AVIX parts and movi and rec lists, past indexes and JUNK. Within a movi list
// a chunk of no stream is passed over; after the last index (tail) it ends the walk, as does a chunk the
// file holds only part of.
void AviReader::walkChunks(uint64_t from, uint64_t end, bool tail) {
  for (uint64_t at = from; at + 8 <= end;) {
    uint8_t chunk[12];
    if (!readAt(at, chunk, 8)) return;
    const uint32_t id = get32(chunk), size = get32(chunk + 4);
    if (id == avi::RIFF || id == avi::LIST) {
      if (!readAt(at + 8, chunk + 8, 4)) return;
      const uint32_t type = get32(chunk + 8);
      if (type == avi::AVIX || type == avi::movi || type == fourcc('r', 'e', 'c', ' ')) {
        // Passes only the 12-byte header, so the walk goes on with the list's first child. No
        // nesting needs tracking, since the next sibling follows the last child.
        at += 12;
        continue;
      }
      if (tail) return;
    } else if (id != avi::JUNK && id != avi::idx1 && !standardIndexChunk(id)) {
      const int stream = streamOfChunkId(id);
      if (stream < 0 && tail) return;
      if (at + 8 + size > fileSize_) return;
      // Chunk headers do not tell key frames apart, so chunks found by walking are all offered as
      // such.
      if (stream >= 0 && !addChunk(static_cast<size_t>(stream), at + 8, size, true)) return;
    }
    at += 8 + padded(size);
  }
}

void AviReader::recoverTail() {
  uint64_t from = movis_.empty() ? 0 : movis_.front().begin;
  // The furthest end over all streams is the start. If video ends at 5102 and sound at 4800,
  // starting at 5102 cannot count a video chunk again.
  for (const ReaderStream& stream : streams_)
    if (!stream.chunks.empty()) from = std::max(from, stream.chunks.back().dataOffset + padded(stream.chunks.back().size));
  // With neither a movi list nor a chunk there is no known place to start from.
  if (from == 0) return;
  const size_t before = [this] {
    size_t count = 0;
    for (const ReaderStream& stream : streams_) count += stream.chunks.size();
    return count;
  }();
  walkChunks(from, fileSize_, true);
  size_t after = 0;
  for (const ReaderStream& stream : streams_) after += stream.chunks.size();
  // Chunks added after an index was used leave its kind as it was.
  if (after > before && indexKind_ == IndexKind::none) indexKind_ = IndexKind::movi;
}

// The first video stream and the first sound stream become the ones the read methods serve.
void AviReader::finishStreams() {
  for (size_t s = 0; s < streams_.size(); ++s) {
    ReaderStream& stream = streams_[s];
    if (stream.type == avi::vids) {
      if (video_ < 0) video_ = static_cast<int>(s);
      stream.picture.resize(stream.chunks.size());
      int64_t shown = -1;
      // Each frame gets the last chunk at or before it that has data, or -1 before the first:
      // sizes 900, 0, 0, 700 give 0, 0, 0, 3.
      for (size_t i = 0; i < stream.chunks.size(); ++i) {
        if (stream.chunks[i].size > 0) shown = static_cast<int64_t>(i);
        stream.picture[i] = shown;
      }
    } else if (stream.type == avi::auds) {
      if (sound_ < 0) sound_ = static_cast<int>(s);
      // At least 1 for formats other than PCM, because a sampleSize of 0 would divide by zero
      // below.
      const uint32_t block = stream.pcm ? stream.sound.blockAlign() : std::max<uint32_t>(1, stream.sampleSize);
      stream.firstBlock.resize(stream.chunks.size());
      uint64_t blocks = 0;
      for (size_t i = 0; i < stream.chunks.size(); ++i) {
        // Running totals in blocks: with 4-byte blocks, chunks of 400 and 800 bytes start at 0 and
        // 100, and the total is 300. Bytes short of a full block are not counted.
        stream.firstBlock[i] = blocks;
        blocks += stream.chunks[i].size / block;
      }
      stream.totalBlocks = blocks;
    }
  }
}

uint32_t AviReader::frameCount() const {
  return video_ < 0 ? 0 : static_cast<uint32_t>(streams_[video_].chunks.size());
}

// An empty chunk means the picture before it is shown again, so its data comes from that earlier
// chunk and repeated becomes true. repeated may be null and is set only on success.
bool AviReader::readFrame(uint32_t n, std::vector<uint8_t>& picture, bool* repeated) const {
  if (video_ < 0 || n >= streams_[video_].chunks.size()) return false;
  const ReaderStream& stream = streams_[video_];
  const int64_t shown = stream.picture[n];
  if (shown < 0) return false;
  const ChunkEntry& chunk = stream.chunks[static_cast<size_t>(shown)];
  picture.resize(chunk.size);
  if (!readAt(chunk.dataOffset, picture.data(), chunk.size)) return false;
  if (repeated) *repeated = shown != static_cast<int64_t>(n);
  return true;
}

uint64_t AviReader::soundBlocks() const { return sound_ < 0 ? 0 : streams_[sound_].totalBlocks; }

// Returns the blocks delivered, which is fewer than count at the end of the sound or after a
// failed read.
uint64_t AviReader::readSound(uint64_t first, uint32_t count, std::vector<uint8_t>& bytes) const {
  bytes.clear();
  if (sound_ < 0) return 0;
  const ReaderStream& stream = streams_[sound_];
  const uint32_t block = stream.pcm ? stream.sound.blockAlign() : std::max<uint32_t>(1, stream.sampleSize);
  // Finds the first chunk that starts beyond the wanted block; the one before it holds that block.
  // With starts 0 and 100, block 150 leads to the second chunk, with 50 to skip.
  auto next = std::upper_bound(stream.firstBlock.begin(), stream.firstBlock.end(), first);
  if (next == stream.firstBlock.begin()) return 0;
  uint64_t done = 0;
  for (size_t c = static_cast<size_t>(next - stream.firstBlock.begin()) - 1; c < stream.chunks.size() && done < count;
       ++c) {
    const uint64_t inChunk = stream.chunks[c].size / block;
    const uint64_t skip = first + done - stream.firstBlock[c];
    // Passes over empty chunks, and over the last one when first lies past the end of the sound.
    if (skip >= inChunk) continue;
    const uint64_t take = std::min<uint64_t>(inChunk - skip, count - done);
    const size_t at = bytes.size();
    bytes.resize(at + static_cast<size_t>(take * block));
    if (!readAt(stream.chunks[c].dataOffset + skip * block, bytes.data() + at, static_cast<size_t>(take * block))) {
      // Drops the space added for the failed piece, so that bytes matches the count returned.
      bytes.resize(at);
      break;
    }
    done += take;
  }
  return done;
}

uint64_t AviReader::soundBlockAt(uint64_t microseconds) const {
  if (sound_ < 0 || streams_[sound_].scale == 0) return 0;
  const ReaderStream& stream = streams_[sound_];
  // Whole seconds and the remainder are scaled apart to keep the products small. At rate 176400
  // and scale 4, 1.5 seconds gives 44100 + 22050 = 66150. The result is not limited to the sound's
  // length.
  const uint64_t seconds = microseconds / microsecondsPerSecond, rest = microseconds % microsecondsPerSecond;
  return seconds * stream.rate / stream.scale + rest * stream.rate / stream.scale / microsecondsPerSecond;
}

}  // namespace recorder

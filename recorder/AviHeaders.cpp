/*
 * Builds the header blocks of an AVI recording in memory. FirstHeader::build writes the whole
 * first block from the fixed setup and a HeaderState: the main header, one list per stream with
 * its format and super index, the extended header, and JUNK up to the movi list. Every part that
 * depends on the state has a fixed size, so a later build has the same length and can overwrite an
 * earlier one in place. partHeader makes the single sector that opens a later RIFF part.
 */
#include "recorder/AviHeaders.h"

#include <algorithm>
#include <cstdlib>

#include "recorder/RiffBuilder.h"

namespace recorder {

namespace {

constexpr uint32_t qualityDefault = 0xFFFFFFFF;  // dwQuality: the driver's default
constexpr uint32_t microsecondsPerSecond = 1000000;

// The height may be negative, as in top-down bitmaps. The main header and the frame rectangle take
// its absolute value, while the bitmap header keeps the sign.
uint32_t sideHeight(const VideoFormat& video) { return static_cast<uint32_t>(std::abs(video.height)); }

uint32_t microsecondsPerFrame(const VideoFormat& video) {
  // Adding half the rate rounds to nearest: at 30000/1001 frames per second the quotient is
  // 33366.67, stored as 33367. The rate must not be zero.
  return static_cast<uint32_t>((static_cast<uint64_t>(microsecondsPerSecond) * video.scale + video.rate / 2) /
                               video.rate);
}

uint32_t bytesPerSecond(const RecordingSetup& setup) {
  // Counts each frame at the setup's imageSize, not at its written size. The product is taken in
  // 64 bits, and the sum is capped to fit the 32-bit field.
  uint64_t video = static_cast<uint64_t>(setup.video.imageSize) * setup.video.rate / setup.video.scale;
  uint64_t sound = setup.sound ? setup.sound->bytesPerSecond() : 0;
  uint64_t total = video + sound;
  return total > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
}

uint32_t largestChunk(const HeaderState& state, uint32_t streams) {
  uint32_t largest = 0;
  for (uint32_t s = 0; s < streams; ++s)
    if (state.streams[s].largestChunk > largest) largest = state.streams[s].largestChunk;
  return largest;
}

void mainHeader(RiffBuilder& riff, const RecordingSetup& setup, const HeaderState& state, uint32_t streams) {
  size_t at = riff.openChunk(avi::avih);
  riff.u32(microsecondsPerFrame(setup.video));
  riff.u32(bytesPerSecond(setup));
  riff.u32(0);  // dwPaddingGranularity
  // The index flag goes in only once idx1 is written, so a reader of an unfinished file is not
  // sent to look for it.
  riff.u32(avi::flagIsInterleaved | avi::flagTrustChunkType | (state.legacyIndex ? avi::flagHasIndex : 0));
  riff.u32(state.firstPartFrames);
  riff.u32(0);  // dwInitialFrames
  riff.u32(streams);
  // The chunk header is added so that a buffer of this size holds the largest chunk whole.
  riff.u32(largestChunk(state, streams) + avi::chunkHeaderSize);
  riff.u32(static_cast<uint32_t>(setup.video.width));
  riff.u32(sideHeight(setup.video));
  riff.zeros(16);  // dwReserved
  riff.close(at);
}

// rate divided by scale is units per second: frames for video, blocks for sound. A sampleSize of 0
// marks chunks that each hold one frame of varying size.
struct StreamRates {
  uint32_t type, handler, scale, rate, sampleSize;
  int16_t right, bottom;
};

StreamRates ratesOf(const RecordingSetup& setup, uint32_t stream) {
  if (stream == videoStream) {
    const VideoFormat& v = setup.video;
    return {avi::vids, v.handler, v.scale, v.rate, 0, static_cast<int16_t>(v.width),
            static_cast<int16_t>(sideHeight(v))};
  }
  const SoundFormat& s = *setup.sound;
  // For 16-bit stereo at 44100 Hz this gives scale 4 and rate 176400, so 44100 blocks per second.
  // The setup must have sound here.
  return {avi::auds, 0, s.blockAlign(), s.bytesPerSecond(), s.blockAlign(), 0, 0};
}

void streamHeader(RiffBuilder& riff, const RecordingSetup& setup, uint32_t stream, const StreamTotals& totals) {
  const StreamRates rates = ratesOf(setup, stream);
  size_t at = riff.openChunk(avi::strh);
  riff.u32(rates.type);
  riff.u32(rates.handler);
  riff.u32(0);  // dwFlags
  riff.u16(0);  // wPriority
  riff.u16(0);  // wLanguage
  riff.u32(0);  // dwInitialFrames
  riff.u32(rates.scale);
  riff.u32(rates.rate);
  riff.u32(0);  // dwStart
  riff.u32(totals.length);
  riff.u32(totals.largestChunk);
  riff.u32(qualityDefault);
  riff.u32(rates.sampleSize);
  riff.u16(0);  // rcFrame: left, top, right, bottom
  riff.u16(0);
  riff.u16(static_cast<uint16_t>(rates.right));
  riff.u16(static_cast<uint16_t>(rates.bottom));
  riff.close(at);
}

void videoFormat(RiffBuilder& riff, const VideoFormat& video) {
  size_t at = riff.openChunk(avi::strf);
  // The size field covers the codec's extra bytes but not the palette, which is how a reader tells
  // where the palette begins.
  riff.u32(avi::bitmapInfoHeaderSize + static_cast<uint32_t>(video.extra.size()));
  riff.u32(static_cast<uint32_t>(video.width));
  riff.u32(static_cast<uint32_t>(video.height));
  riff.u16(1);  // biPlanes
  riff.u16(video.bitCount);
  riff.u32(video.compression);
  riff.u32(video.imageSize);
  riff.zeros(8);  // pixels per metre
  riff.u32(video.paletteEntries());
  riff.u32(0);  // biClrImportant
  riff.append(video.extra.data(), video.extra.size());
  // Four bytes per entry; the palette must hold at least paletteEntries() of them.
  riff.append(video.palette.data(), size_t{video.paletteEntries()} * 4);
  riff.close(at);
}

void soundFormat(RiffBuilder& riff, const SoundFormat& sound) {
  size_t at = riff.openChunk(avi::strf);
  riff.u16(avi::pcmFormatTag);
  riff.u16(sound.channels);
  riff.u32(sound.samplesPerSecond);
  riff.u32(sound.bytesPerSecond());
  riff.u16(sound.blockAlign());
  riff.u16(sound.bitsPerSample);
  riff.u16(0);  // cbSize
  riff.close(at);
}

void superIndex(RiffBuilder& riff, uint32_t chunkId, const StreamTotals& totals, uint32_t capacity) {
  const size_t inUse = totals.superIndex ? std::min<size_t>(totals.superIndex->size(), capacity) : 0;
  size_t at = riff.openChunk(avi::indx);
  riff.u16(avi::superIndexLongsPerEntry);
  riff.u8(0);  // bIndexSubType
  riff.u8(avi::indexOfIndexes);
  riff.u32(static_cast<uint32_t>(inUse));
  riff.u32(chunkId);
  riff.zeros(12);  // dwReserved
  for (size_t i = 0; i < inUse; ++i) {
    const SuperIndexEntry& entry = (*totals.superIndex)[i];
    riff.u64(entry.offset);
    riff.u32(entry.size);
    riff.u32(entry.duration);
  }
  // Unused entries are written as zeros so that the chunk keeps its size as the index fills: with
  // capacity 4 and 2 in use, 32 zero bytes follow.
  riff.zeros((capacity - inUse) * avi::superIndexEntrySize);
  riff.close(at);
}

void extendedHeader(RiffBuilder& riff, uint32_t totalFrames) {
  size_t list = riff.openList(avi::odml, avi::LIST);
  size_t at = riff.openChunk(avi::dmlh);
  riff.u32(totalFrames);
  riff.zeros(avi::extendedHeaderSize - 4);
  riff.close(at);
  riff.close(list);
}

size_t alignUp(size_t value, size_t unit) { return (value + unit - 1) / unit * unit; }

// JUNK from here so that the movi list's 12-byte header ends on a layout boundary.
void junkUpToMovi(RiffBuilder& riff) {
  // From position 1000 the end is 4096: the JUNK header takes 8 bytes, 3076 zeros follow, and JUNK
  // stops at 4084, leaving 12 bytes for the list header.
  size_t end = alignUp(riff.position() + avi::chunkHeaderSize + avi::listHeaderSize, layoutAlignment);
  size_t at = riff.openChunk(avi::JUNK);
  riff.zeros(end - avi::listHeaderSize - riff.position());
  riff.close(at);
}

}  // namespace

uint32_t dataChunkId(const RecordingSetup& setup, uint32_t stream) {
  if (stream == soundStream) return avi::streamChunkId(stream, avi::waveBytes);
  return avi::streamChunkId(stream, setup.video.compressed() ? avi::compressedVideo : avi::uncompressedVideo);
}

FirstHeader::FirstHeader(const RecordingSetup& setup, uint32_t superIndexCapacity)
    : setup_(setup), capacity_(superIndexCapacity), size_(build(HeaderState{}).size()) {}

// The state's stream entries must be in stream order, and sound is read only when the setup has
// it.
std::vector<uint8_t> FirstHeader::build(const HeaderState& state) const {
  const uint32_t streams = streamCount();
  RiffBuilder riff;
  riff.u32(avi::RIFF);
  riff.u32(state.riffSize);
  riff.u32(avi::AVI_);
  size_t headers = riff.openList(avi::hdrl, avi::LIST);
  mainHeader(riff, setup_, state, streams);
  for (uint32_t s = 0; s < streams; ++s) {
    size_t list = riff.openList(avi::strl, avi::LIST);
    streamHeader(riff, setup_, s, state.streams[s]);
    if (s == videoStream)
      videoFormat(riff, setup_.video);
    else
      soundFormat(riff, *setup_.sound);
    superIndex(riff, dataChunkId(setup_, s), state.streams[s], capacity_);
    riff.close(list);
  }
  extendedHeader(riff, state.streams[videoStream].length);
  riff.close(headers);
  junkUpToMovi(riff);
  // Written by hand, not through openList, because the list's data lies outside this block and its
  // size comes from the state.
  riff.u32(avi::LIST);
  riff.u32(state.moviSize);
  riff.u32(avi::movi);
  return std::move(riff.bytes());
}

std::vector<uint8_t> partHeader(uint32_t riffSize, uint32_t moviSize) {
  RiffBuilder riff;
  riff.u32(avi::RIFF);
  riff.u32(riffSize);
  riff.u32(avi::AVIX);
  size_t at = riff.openChunk(avi::JUNK);
  // RIFF and the JUNK header take the first 20 bytes, so 4064 zeros bring JUNK to 4084, and the
  // list header ends the sector at 4096.
  riff.zeros(partHeaderSize - avi::listHeaderSize - riff.position());
  riff.close(at);
  riff.u32(avi::LIST);
  riff.u32(moviSize);
  riff.u32(avi::movi);
  return std::move(riff.bytes());
}

}  // namespace recorder

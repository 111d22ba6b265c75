// The codes and record sizes of the AVI file format (RIFF) and of its OpenDML 1.02 extension (AVI 2.0),
// as the published format documents name them.
#pragma once

#include <cstdint>

namespace recorder {

constexpr uint32_t fourcc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

namespace avi {

constexpr uint32_t RIFF = fourcc('R', 'I', 'F', 'F');
constexpr uint32_t LIST = fourcc('L', 'I', 'S', 'T');
constexpr uint32_t JUNK = fourcc('J', 'U', 'N', 'K');
constexpr uint32_t AVI_ = fourcc('A', 'V', 'I', ' ');  // the first RIFF
constexpr uint32_t AVIX = fourcc('A', 'V', 'I', 'X');  // every RIFF after it
constexpr uint32_t hdrl = fourcc('h', 'd', 'r', 'l');
constexpr uint32_t avih = fourcc('a', 'v', 'i', 'h');
constexpr uint32_t strl = fourcc('s', 't', 'r', 'l');
constexpr uint32_t strh = fourcc('s', 't', 'r', 'h');
constexpr uint32_t strf = fourcc('s', 't', 'r', 'f');
constexpr uint32_t indx = fourcc('i', 'n', 'd', 'x');
constexpr uint32_t odml = fourcc('o', 'd', 'm', 'l');
constexpr uint32_t dmlh = fourcc('d', 'm', 'l', 'h');
constexpr uint32_t movi = fourcc('m', 'o', 'v', 'i');
constexpr uint32_t idx1 = fourcc('i', 'd', 'x', '1');
constexpr uint32_t vids = fourcc('v', 'i', 'd', 's');
constexpr uint32_t auds = fourcc('a', 'u', 'd', 's');

constexpr uint32_t chunkHeaderSize = 8;  // FOURCC and size
constexpr uint32_t listHeaderSize = 12;  // LIST, size and the list's type

// MainAVIHeader (avih)
constexpr uint32_t mainHeaderSize = 56;
constexpr uint32_t flagHasIndex = 0x00000010;        // AVIF_HASINDEX
constexpr uint32_t flagIsInterleaved = 0x00000100;   // AVIF_ISINTERLEAVED
constexpr uint32_t flagTrustChunkType = 0x00000800;  // AVIF_TRUSTCKTYPE

// AVIStreamHeader (strh)
constexpr uint32_t streamHeaderSize = 56;

// BITMAPINFOHEADER and WAVEFORMATEX (strf)
constexpr uint32_t bitmapInfoHeaderSize = 40;
constexpr uint32_t waveFormatExSize = 18;
constexpr uint32_t rgbCompression = 0;  // BI_RGB
constexpr uint16_t pcmFormatTag = 1;    // WAVE_FORMAT_PCM

// AVIOLDINDEX entries (idx1)
constexpr uint32_t oldIndexEntrySize = 16;
constexpr uint32_t legacyKeyFrame = 0x00000010;  // AVIIF_KEYFRAME

// AVISUPERINDEX (indx) and AVISTDINDEX (ix##)
constexpr uint8_t indexOfIndexes = 0x00;  // AVI_INDEX_OF_INDEXES
constexpr uint8_t indexOfChunks = 0x01;   // AVI_INDEX_OF_CHUNKS
constexpr uint32_t indexHeaderSize = 32;         // both kinds: chunk header and 24 bytes of fields
constexpr uint32_t superIndexEntrySize = 16;     // qwOffset, dwSize, dwDuration
constexpr uint32_t standardIndexEntrySize = 8;   // dwOffset, dwSize
constexpr uint16_t superIndexLongsPerEntry = 4;
constexpr uint16_t standardIndexLongsPerEntry = 2;
constexpr uint32_t deltaFrameBit = 0x80000000;  // AVISTDINDEX_DELTAFRAME in dwSize: not a key frame
constexpr uint32_t sizeMask = 0x7FFFFFFF;       // AVISTDINDEX_SIZEMASK

// ODMLExtendedAVIHeader (dmlh): the total frame count and room the format reserves.
constexpr uint32_t extendedHeaderSize = 248;

// Stream chunk types after the two digits of the stream number.
constexpr uint16_t uncompressedVideo = 'd' | 'b' << 8;  // "db"
constexpr uint16_t compressedVideo = 'd' | 'c' << 8;    // "dc"
constexpr uint16_t waveBytes = 'w' | 'b' << 8;          // "wb"

// "00dc", "01wb": the stream number as two decimal digits, then the type.
constexpr uint32_t streamChunkId(uint32_t stream, uint16_t type) {
  return static_cast<uint32_t>('0' + stream / 10 % 10) | static_cast<uint32_t>('0' + stream % 10) << 8 |
         static_cast<uint32_t>(type) << 16;
}

// "ix00", "ix01": the standard index chunk of a stream.
constexpr uint32_t standardIndexId(uint32_t stream) {
  return fourcc('i', 'x', static_cast<char>('0' + stream / 10 % 10), static_cast<char>('0' + stream % 10));
}

}  // namespace avi

}  // namespace recorder

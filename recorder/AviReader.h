// Reads an AVI file, 1.0 or OpenDML 2.0, as the recorder writes it and as others do: the streams and their
// formats from the headers, every stream's chunks from the super indexes and their standard indexes, else
// from the legacy idx1, else from the movi lists themselves; then the chunks a cut or still growing file
// holds after its last index. Nothing in the file is trusted: every size and offset is held against the
// file's own size, and a file that is no AVI, or makes no sense, is refused or read as far as it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "recorder/ByteSource.h"
#include "recorder/IndexChunks.h"
#include "recorder/StreamFormats.h"

namespace recorder {

enum class IndexKind {
  none,        // no chunk found
  superIndex,  // OpenDML's indx and ix## chunks
  legacy,      // idx1
  movi,        // the movi lists walked chunk by chunk
};

struct ReaderStream {
  uint32_t type = 0;  // vids, auds, or another stream's FOURCC
  uint32_t handler = 0;
  uint32_t scale = 0, rate = 0;
  uint32_t length = 0;      // as the header says; the chunks are the truth
  uint32_t sampleSize = 0;
  std::vector<uint8_t> format;  // strf
  VideoFormat video;            // for vids with a BITMAPINFOHEADER
  SoundFormat sound;            // for auds with PCM
  bool pcm = false;
  std::vector<ChunkEntry> chunks;
  std::vector<uint64_t> firstBlock;  // sound: blocks before each chunk
  std::vector<int64_t> picture;      // video: the chunk whose picture frame n shows, -1 for none yet
  uint64_t totalBlocks = 0;          // sound
};

struct ReaderOptions {
  bool recoverTail = true;  // read the chunks after the last index entry, up to the end of the file
};

class AviReader {
 public:
  // Reads the headers and the indexes; false when the bytes are no AVI file or hold no stream.
  bool open(ByteSource& source, const ReaderOptions& options = ReaderOptions());

  const std::vector<ReaderStream>& streams() const { return streams_; }
  IndexKind indexKind() const { return indexKind_; }
  uint32_t headerTotalFrames() const { return totalFrames_; }  // dmlh's, or avih's in an AVI 1.0 file
  uint32_t riffParts() const { return riffParts_; }
  // The first video and sound streams, -1 when there is none.
  int videoStream() const { return video_; }
  int soundStream() const { return sound_; }

  uint32_t frameCount() const;
  // Frame n's picture: its chunk, or for an empty chunk the last one before it that holds a picture.
  // False beyond the last frame, before any picture, or when the bytes cannot be read.
  bool readFrame(uint32_t n, std::vector<uint8_t>& picture, bool* repeated = nullptr) const;
  uint64_t soundBlocks() const;
  // count sound blocks from first on, as far as the stream holds them; the blocks read.
  uint64_t readSound(uint64_t first, uint32_t count, std::vector<uint8_t>& bytes) const;
  // The sound block at a time from the start, in microseconds.
  uint64_t soundBlockAt(uint64_t microseconds) const;

 private:
  struct Span {
    uint64_t begin, end;
  };

  bool readHeaderList(uint64_t begin, uint64_t end);
  void readStreamList(uint64_t begin, uint64_t end);
  void readParts();
  void loadSuperIndexes();
  void readStandardIndex(size_t stream, uint64_t offset);
  void loadLegacyIndex();
  void walkChunks(uint64_t from, uint64_t end, bool tail);
  void recoverTail();
  void finishStreams();
  bool addChunk(size_t stream, uint64_t dataOffset, uint32_t size, bool keyFrame);
  int streamOfChunkId(uint32_t id) const;
  bool readAt(uint64_t offset, void* data, size_t size) const;

  ByteSource* source_ = nullptr;
  uint64_t fileSize_ = 0;
  std::vector<ReaderStream> streams_;
  std::vector<Span> superIndexes_;  // per stream, its indx chunk's data
  std::vector<Span> movis_;         // each part's movi list data
  Span legacy_{0, 0};
  uint64_t firstMovi_ = 0;          // the first movi list's type FOURCC
  IndexKind indexKind_ = IndexKind::none;
  uint32_t totalFrames_ = 0;
  uint32_t riffParts_ = 0;
  int video_ = -1, sound_ = -1;
};

}  // namespace recorder

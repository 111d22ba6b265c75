// One recording from start to stop, on the writer's side of the queue: the frames placed against the
// sound's clock (AV sync), the file written with a checkpoint at every interval of the caller's clock,
// continued in the next numbered file before a volume's size limit (FAT32), and ended with a complete
// file when the disk fills up or refuses a write. Everything here runs on one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingFile.h"
#include "recorder/AviWriter.h"
#include "recorder/FramePlacement.h"
#include "recorder/StreamFormats.h"

namespace recorder {

struct SessionOptions {
  bool avSync = true;
  uint32_t checkpointMilliseconds = 1000;
  // The volume's own limit (FAT32) takes the place of limits.fileBytes when it is smaller.
  WriterLimits limits;
  // A gap in the frames is filled with repeats up to this long; a longer one (the capture's clock jumped)
  // is taken as the new timing rather than filled.
  uint32_t longestFilledGapMilliseconds = 10000;
};

enum class SessionEnd {
  running,
  stopped,       // by the caller; every file complete
  diskFull,      // the disk filled up; every file complete up to its last frame
  writeFailed,   // the disk refused a write with room left; the file reads to what the disk holds
  cannotCreate,  // the first or the next file could not be made
};

struct SessionCounts {
  uint64_t framesReceived = 0;
  uint64_t framesWritten = 0;   // video chunks in the files, the repeats among them
  uint64_t framesInserted = 0;  // repeats for frames the driver did not deliver
  uint64_t framesLeftOut = 0;   // frames that came twice
  uint64_t framesRefused = 0;   // frames no file can take (larger than a chunk may be)
  uint64_t soundBlocks = 0;     // written, the silence among them
  uint64_t silenceBlocks = 0;   // for sound the queue could not keep, and to end in step
  uint64_t bytes = 0;           // of every file so far
  uint32_t files = 0;
};

// The path of the recording's next file: 2 for the second, and so on.
using NextPath = std::function<std::string(uint32_t fileNumber)>;

class RecordingSession {
 public:
  RecordingSession(platform::RecordingDisk& disk, const RecordingSetup& setup, const SessionOptions& options,
                   NextPath nextPath);
  ~RecordingSession();

  // Makes the first file; captureStart is the capture time at which the recording starts (the sound's
  // first block), checkpointClock the caller's clock now, in milliseconds.
  bool start(const std::string& path, uint64_t captureStart, uint64_t checkpointClock);
  // A frame and the capture time it was taken at, in microseconds. With stays, the caller keeps the data
  // where it is until holdsData() is false, and a large frame is written from there without a copy.
  void frame(const uint8_t* data, uint32_t size, bool keyFrame, uint64_t captureTime, bool stays = false);
  // Sound and the capture time its last block came at.
  void sound(const uint8_t* data, uint32_t size, uint64_t captureTime);
  // Sound that was lost before it reached the session: silence in its place, so the clock goes on.
  void soundLost(uint32_t bytes, uint64_t captureTime);
  // A checkpoint once the interval has passed on the caller's clock, and a look at the free space.
  void tick(uint64_t checkpointClock);
  // Ends in step (repeats or silence for what the other stream has more) and completes the file.
  void stop();

  bool running() const { return end_ == SessionEnd::running; }
  bool holdsData() const { return writer_ && writer_->holdsData(); }
  SessionEnd end() const { return end_; }
  const SessionCounts& counts() const { return counts_; }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  bool writeVideo(const uint8_t* data, uint32_t size, bool keyFrame, bool stays = false);
  void writeSound(const uint8_t* data, uint32_t size);
  void writeSilence(uint64_t blocks);
  bool appended(Append result, const std::function<Append(AviWriter&)>& again);
  uint64_t fullDiskBytes() const;
  bool openFile(const std::string& path);
  bool nextFile();
  void fail();
  void checkSpace();
  void endInStep();
  bool splitDue() const;
  void alignNewFile();
  int64_t soundAheadBlocks(uint64_t frames, uint64_t soundBlocks) const;
  void updateBytes();

  platform::RecordingDisk& disk_;
  RecordingSetup setup_;
  SessionOptions options_;
  NextPath nextPath_;
  std::unique_ptr<platform::RecordingFile> file_;
  std::unique_ptr<AviWriter> writer_;
  std::vector<std::string> paths_;
  SessionEnd end_ = SessionEnd::cannotCreate;
  SessionCounts counts_;
  uint64_t bytesOfClosedFiles_ = 0;
  uint64_t framesBeforeFile_ = 0;      // in the files before this one
  uint64_t soundBeforeFile_ = 0;
  uint64_t captureStart_ = 0;
  SoundClock soundClock_{0, 1};
  int64_t clockShift_ = 0;        // microseconds the capture's clock jumped, taken out of the placement
  uint64_t lastCheckpoint_ = 0;
  uint64_t bytesAtCheckpoint_ = 0;
  uint64_t bytesPerInterval_ = 0;
  uint64_t alignmentSilence_ = 0;  // blocks that only start the files after the first in step
  uint64_t largestChunks_ = 0;  // the largest frame and the largest sound chunk so far, together
  std::vector<uint8_t> pendingSound_;  // the part of a block that came without the rest of it
  std::vector<uint8_t> silence_;
};

}  // namespace recorder

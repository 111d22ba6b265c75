#include "virtualcard/capture/AviFileSink.h"

#include <vfw.h>

#include "virtualcard/capture/CaptureDisk.h"
#include "virtualcard/capture/ShortText.h"

namespace vcap {

namespace {
constexpr uint64_t microSecondsPerSecond = 1000000;
constexpr uint64_t writeBehindAllowance = 1 << 20;  // what AVIFile may hold back before it reaches the disk
constexpr uint64_t indexBytesPerFrame = 32;         // a video and a sound entry of the file's index
constexpr uint64_t headerAllowance = 64 * 1024;
}  // namespace

AviFileSink::AviFileSink(const FileSettings& settings) : settings_(settings), hasAudio_(settings.audio != nullptr) {
  if (hasAudio_) audio_ = *settings.audio;
}

bool AviFileSink::fail(int id, const char* format) {
  error_.id = id;
  error_.text = shortText(format, settings_.path.c_str()).chars;
  return false;
}

bool AviFileSink::open() {
  // AVIFile's objects belong to the thread that made them: the sequence's own.
  AVIFileInit();
  initialised_ = true;
  if (!diskHasRoom(0)) return fail(IDS_CAP_NODISKSPACE, "Not enough free disk space to record to %s");
  VideoStreamFormat video{settings_.size, &settings_.compressor, settings_.microSecondsPerFrame};
  if (writer_.open(settings_.path, video, hasAudio_ ? &audio_ : nullptr) != 0)
    return fail(IDS_CAP_FILE_OPEN_ERROR, "Cannot create the capture file %s");
  return true;
}

bool AviFileSink::takeFrame(uint32_t index, uint32_t, const FrameBuffer& picture) {
  settings_.compressor.compress(picture, videoBytes_);
  bytesHanded_ += videoBytes_.size();
  if (!writer_.writeVideo(static_cast<LONG>(index), videoBytes_) || !writesReachedDisk())
    return fail(IDS_CAP_FILE_WRITE_ERROR, "Cannot write the capture file %s");
  return true;
}

bool AviFileSink::takeSound(const std::vector<uint8_t>& bytes, uint32_t samples) {
  bytesHanded_ += bytes.size();
  if (!writer_.writeAudio(bytes, static_cast<LONG>(samples)))
    return fail(IDS_CAP_FILE_WRITE_ERROR, "Cannot write the capture file %s");
  return true;
}

bool AviFileSink::goOn(uint32_t framesTaken) {
  if (diskHasRoom(framesTaken)) return true;
  return fail(IDS_CAP_NODISKSPACE, "The disk is full: recording to %s stopped");
}

void AviFileSink::close() {
  writer_.close();
  if (initialised_) AVIFileExit();
  initialised_ = false;
}

bool AviFileSink::writesReachedDisk() const {
  uint64_t size = 0;
  return fileSize(settings_.path, size) && size + writeBehindAllowance >= bytesHanded_;
}

bool AviFileSink::diskHasRoom(uint32_t framesTaken) const {
  uint64_t freeBytes = 0;
  if (!freeBytesFor(settings_.path, freeBytes)) return true;  // a disk that does not say is not judged
  if (settings_.diskFree < freeBytes + bytesHanded_)
    freeBytes = settings_.diskFree > bytesHanded_ ? settings_.diskFree - bytesHanded_ : 0;
  uint64_t perSecond =
      static_cast<uint64_t>(compressedFrameBytes(settings_.compressor, settings_.size.width, settings_.size.height)) *
      microSecondsPerSecond / settings_.microSecondsPerFrame;
  if (hasAudio_) perSecond += audio_.nAvgBytesPerSec;
  // Room for another second, the index and the headers, so the file can always be ended properly.
  uint64_t needed = perSecond + headerAllowance + indexBytesPerFrame * (static_cast<uint64_t>(framesTaken) + 1);
  return freeBytes >= needed;
}

}  // namespace vcap

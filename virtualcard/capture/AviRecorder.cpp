#include "virtualcard/capture/AviRecorder.h"

#include <vfw.h>

#include "virtualcard/capture/AviWriter.h"
#include "virtualcard/capture/CaptureDisk.h"
#include "virtualcard/capture/FrameSource.h"
#include "virtualcard/capture/ShortText.h"
#include "virtualcard/capture/ToneGenerator.h"

namespace vcap {

namespace {

constexpr int64_t microSecondsPerSecond = 1000000;
constexpr uint64_t writeBehindAllowance = 1 << 20;  // what AVIFile may hold back before it reaches the disk
constexpr uint64_t indexBytesPerFrame = 32;         // a video and a sound entry of the file's index
constexpr uint64_t headerAllowance = 64 * 1024;

int64_t nowMicroseconds() {
  static const int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart / frequency * microSecondsPerSecond + now.QuadPart % frequency * microSecondsPerSecond / frequency;
}

PcmFormat pcmOf(const WAVEFORMATEX& audio) {
  return {audio.nSamplesPerSec, audio.nChannels, audio.wBitsPerSample, audio.nBlockAlign};
}

}  // namespace

AviRecorder::AviRecorder(HWND window, const RecordingSettings& settings, UINT progressMessage, UINT endMessage)
    : window_(window),
      settings_(settings),
      progressMessage_(progressMessage),
      endMessage_(endMessage),
      stopEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      readyEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

AviRecorder::~AviRecorder() {
  stop();
  CloseHandle(stopEvent_);
  CloseHandle(readyEvent_);
}

bool AviRecorder::start() {
  if (!stopEvent_ || !readyEvent_) {
    fail(IDS_CAP_RECORDING_ERROR, "Cannot start recording to %s");
    finished_ = true;
    return false;
  }
  started_ = true;
  thread_ = std::thread(&AviRecorder::run, this);
  // The thread needs nothing of the window's thread to get this far, so waiting here is safe.
  WaitForSingleObject(readyEvent_, INFINITE);
  if (error_.id == 0) return true;
  stop();
  return false;
}

void AviRecorder::stop() {
  if (stopEvent_) SetEvent(stopEvent_);
  if (thread_.joinable()) thread_.join();
}

uint32_t AviRecorder::elapsedMilliseconds() const {
  return static_cast<uint32_t>(static_cast<uint64_t>(captured_ + dropped_) * settings_.microSecondsPerFrame / 1000);
}

void AviRecorder::fail(int id, const char* format) {
  error_.id = id;
  error_.text = shortText(format, settings_.path.c_str()).chars;
}

void AviRecorder::ready(bool ok) {
  if (readySignalled_) return;
  readySignalled_ = true;
  if (!ok && error_.id == 0) fail(IDS_CAP_RECORDING_ERROR, "Cannot start recording to %s");
  SetEvent(readyEvent_);
}

void AviRecorder::postProgress() {
  if (!progressPosted_.exchange(true)) PostMessageA(window_, progressMessage_, 0, 0);
}

void AviRecorder::run() {
  AVIFileInit();
  {
    AviWriter writer;
    FrameSource frames(settings_.size);
    ToneGenerator tone(pcmOf(settings_.audio));
    VideoStreamFormat video{settings_.size, settings_.compressor, settings_.microSecondsPerFrame};
    if (!diskHasRoom()) {
      fail(IDS_CAP_NODISKSPACE, "Not enough free disk space to record to %s");
    } else if (writer.open(settings_.path, video, settings_.captureAudio ? &settings_.audio : nullptr) != 0) {
      fail(IDS_CAP_FILE_OPEN_ERROR, "Cannot create the capture file %s");
    } else {
      record(writer, frames, tone);
    }
    ready(false);  // only if the first frame never came
    writer.close();
  }
  AVIFileExit();
  finished_ = true;
  PostMessageA(window_, endMessage_, 0, 0);
}

void AviRecorder::record(AviWriter& writer, FrameSource& frames, ToneGenerator& tone) {
  const int64_t period = settings_.microSecondsPerFrame;
  const int64_t limit = static_cast<int64_t>(settings_.timeLimitSeconds) * microSecondsPerSecond;
  startMicroseconds_ = nowMicroseconds();
  for (uint32_t next = 0;;) {
    if (!waitUntil(startMicroseconds_ + next * period)) return;
    // Frames are timed by the clock: the ones whose time went by while the last was written are dropped.
    uint32_t due = static_cast<uint32_t>((nowMicroseconds() - startMicroseconds_) / period);
    if (due > next) {
      dropped_ += due - next;
      next = due;
    }
    if (limit > 0 && next * period >= limit) return;
    if (!captureFrame(next, writer, frames, tone)) return;
    ++next;
    ++captured_;
    if (readySignalled_) postProgress();
    ready(true);
    if (!diskHasRoom()) {
      fail(IDS_CAP_NODISKSPACE, "The disk is full: recording to %s stopped");
      return;
    }
  }
}

bool AviRecorder::waitUntil(int64_t dueMicroseconds) {
  for (;;) {
    int64_t left = dueMicroseconds - nowMicroseconds();
    DWORD wait = left <= 0 ? 0 : static_cast<DWORD>((left + 999) / 1000);
    if (WaitForSingleObject(stopEvent_, wait) == WAIT_OBJECT_0) return false;
    if (left <= 0) return true;
  }
}

bool AviRecorder::captureFrame(uint32_t index, AviWriter& writer, FrameSource& frames, ToneGenerator& tone) {
  const CardPicture& picture = frames.render(index);
  settings_.compressor->compress(frames.canvas().buffer(), videoBytes_);
  bytesHanded_ += videoBytes_.size();
  if (!writer.writeVideo(static_cast<LONG>(index), videoBytes_) || !writesReachedDisk()) {
    fail(IDS_CAP_FILE_WRITE_ERROR, "Cannot write the capture file %s");
    return false;
  }
  if (!settings_.captureAudio) return true;
  // The sound up to the end of this frame's time, so both streams always cover the same time.
  uint64_t frameEnd = static_cast<uint64_t>(index + 1) * settings_.microSecondsPerFrame;
  uint32_t due = static_cast<uint32_t>(frameEnd * settings_.audio.nSamplesPerSec / microSecondsPerSecond);
  uint32_t count = due - audioWritten_;
  tone.generate(picture.toneHz, count, audioBytes_);
  bytesHanded_ += audioBytes_.size();
  if (!writer.writeAudio(audioBytes_, static_cast<LONG>(count))) {
    fail(IDS_CAP_FILE_WRITE_ERROR, "Cannot write the capture file %s");
    return false;
  }
  audioWritten_ = due;
  audioSamples_ = due;
  return true;
}

bool AviRecorder::writesReachedDisk() const {
  uint64_t size = 0;
  return fileSize(settings_.path, size) && size + writeBehindAllowance >= bytesHanded_;
}

bool AviRecorder::diskHasRoom() const {
  uint64_t freeBytes = 0;
  if (!freeBytesFor(settings_.path, freeBytes)) return true;  // a disk that does not say is not judged
  if (settings_.diskFree < freeBytes + bytesHanded_)
    freeBytes = settings_.diskFree > bytesHanded_ ? settings_.diskFree - bytesHanded_ : 0;
  uint64_t perSecond =
      static_cast<uint64_t>(compressedFrameBytes(*settings_.compressor, settings_.size.width, settings_.size.height)) *
      microSecondsPerSecond / settings_.microSecondsPerFrame;
  if (settings_.captureAudio) perSecond += settings_.audio.nAvgBytesPerSec;
  // Room for another second, the index and the headers, so the file can always be ended properly.
  uint64_t needed = perSecond + headerAllowance + indexBytesPerFrame * (captured_ + 1);
  return freeBytes >= needed;
}

}  // namespace vcap

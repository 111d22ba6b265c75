#include "capture/win32/ProgramRecorder.h"

#include <windows.h>

namespace {

constexpr uint32_t microsecondsPerSecond = 1000000;
constexpr uint64_t microsecondsPerMillisecond = 1000;
// Frames that may wait for the recorder's queue while the capture thread is busy: a short stall loses
// none, and the stream's memory stays bounded.
constexpr frames::ReaderNeeds recorderNeeds = {16, 2};

ProgramRecorder* current;

uint32_t fourccOfLayout(const frames::FrameLayout& layout) {
  switch (layout.pixel) {
    case frames::PixelFormat::yuy2: return frames::compression::yuy2;
    case frames::PixelFormat::uyvy: return frames::compression::uyvy;
    default: return 0;
  }
}

// The frames as the driver gives them, described as the file's stream format holds them.
recorder::VideoFormat videoOf(const frames::FrameLayout& layout, uint32_t framesPerSecond) {
  recorder::VideoFormat video;
  video.width = layout.width;
  // Bottom-up RGB keeps its positive height; the YUV layouts are top-down with a positive height too.
  video.height = layout.height;
  video.bitCount = static_cast<uint16_t>(frames::bytesPerPixel(layout.pixel) * 8);
  video.compression = fourccOfLayout(layout);
  video.imageSize = static_cast<uint32_t>(layout.frameBytes);
  video.rate = framesPerSecond;
  video.scale = 1;
  return video;
}

}  // namespace

ProgramRecorder::ProgramRecorder(frames::FramePath& path) : path_(path), disk_(platform::systemRecordingDisk()) {}

ProgramRecorder::~ProgramRecorder() { stop(); }

bool ProgramRecorder::startCompressor(const recorder::VideoFormat& input, recorder::VideoFormat& stored, Text& reason) {
  stored = input;
  if (!compressor_.start(compressorChoice_, input)) {
    reason = formatText("Cannot record: the compressor %.4s is not installed or refuses the picture's format",
                        reinterpret_cast<const char*>(&compressorChoice_.handler));
    return false;
  }
  stored = compressor_.output();
  return true;
}

bool ProgramRecorder::start(const ProgramRecording& recording, Text& reason) {
  stop();
  compressorChoice_ = recording.compressor;
  path_.listenToSound(recording.withSound ? this : nullptr,
                      {recording.sound.channels, recording.sound.samplesPerSecond, recording.sound.bitsPerSample});
  const uint32_t rate = recording.framesPerSecond ? recording.framesPerSecond : 25;
  if (!path_.need(frames::StreamUser::recorder, microsecondsPerSecond / rate, reason)) {
    path_.listenToSound(nullptr);
    return false;
  }
  recorder::RecordingSetup setup;
  if (compressorChoice_.handler) {
    if (!startCompressor(videoOf(path_.layout(), rate), setup.video, reason)) {
      stop();
      return false;
    }
  } else {
    setup.video = videoOf(path_.layout(), rate);
  }
  if (recording.withSound) setup.sound = recording.sound;
  recorder::RecorderOptions options;
  options.session.avSync = recording.avSync;
  recorder_ = std::make_unique<recorder::Recorder>(*disk_, [] { return static_cast<uint64_t>(GetTickCount()); });
  const std::string base = recording.path;
  // A FAT32 volume's next file: the name with the file's number, "Capture" then "Capture-2".
  auto nextPath = [base](uint32_t number) {
    const size_t dot = base.find_last_of('.');
    const std::string stem = dot == std::string::npos ? base : base.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string(".avi") : base.substr(dot);
    return stem + "-" + std::to_string(number) + extension;
  };
  const uint64_t captureStart = path_.lastCapturedMilliseconds() * microsecondsPerMillisecond;
  if (!recorder_->start(recording.path, setup, options, nextPath, captureStart)) {
    reason = formatText("Cannot record into %s", recording.path.c_str());
    stop();
    return false;
  }
  open_ = true;
  reader_ = path_.stream().attach(recorderNeeds, [this] { takeFrames(); });
  return true;
}

// On the driver's capture thread: every waiting frame to the recorder's queue.
void ProgramRecorder::takeFrames() {
  std::lock_guard<std::mutex> hold(taking_);
  if (!open_ || !reader_) return;
  while (frames::FrameRef frame = reader_->take()) {
    const uint64_t captured = frame.info().capturedMilliseconds * microsecondsPerMillisecond;
    const uint8_t* data = frame.bytes();
    uint32_t size = static_cast<uint32_t>(frame.info().layout.frameBytes);
    bool keyFrame = true;
    if (compressor_.started() && !compressor_.compress(frame.bytes(), data, size, keyFrame)) continue;
    recorder_->pushFrame(data, size, keyFrame, captured);
  }
}

void ProgramRecorder::soundArrived(const uint8_t* bytes, size_t size) {
  if (!open_ || !recorder_) return;
  // The sound's block came now, by the capture's clock: the newest frame's time is the nearest to it.
  const uint64_t captured = path_.lastCapturedMilliseconds() * microsecondsPerMillisecond;
  recorder_->pushSound(bytes, static_cast<uint32_t>(size), captured);
}

void ProgramRecorder::stop() {
  {
    std::lock_guard<std::mutex> hold(taking_);
    open_ = false;
  }
  reader_.reset();
  if (path_.neededBy(frames::StreamUser::recorder)) {
    path_.listenToSound(nullptr);
    path_.release(frames::StreamUser::recorder);
  }
  if (recorder_) recorder_->stop();
  compressor_.end();
}

recorder::RecorderStatistics ProgramRecorder::statistics() const {
  return recorder_ ? recorder_->statistics() : recorder::RecorderStatistics{};
}

uint32_t ProgramRecorder::framesLostBeforeTheQueue() const { return reader_ ? reader_->dropped() : 0; }

const char* ProgramRecorder::endReason() const {
  switch (statistics().end) {
    case recorder::SessionEnd::diskFull: return "The capture disk is full: the recording ended";
    case recorder::SessionEnd::writeFailed: return "The capture file could not be written: the recording ended";
    case recorder::SessionEnd::cannotCreate: return "The next capture file could not be made: the recording ended";
    default: return "";
  }
}

void setProgramRecorder(ProgramRecorder* recorder) { current = recorder; }
ProgramRecorder* programRecorder() { return current; }

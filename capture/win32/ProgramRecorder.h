// The program's own recorder in the shell: the frames of the one frame stream and the sound of the
// driver's wave stream go to the recorder's queue from the driver's capture thread, compressed on the way
// when a compressor is chosen, and its writer makes the OpenDML AVI 2.0 file. The stream runs for the
// recording while it lasts; a picture the program already draws keeps being drawn from the same frames.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "base/BoundedText.h"
#include "frames/win32/FramePath.h"
#include "platform/RecordingFile.h"
#include "recorder/Recorder.h"
#include "recorder/win32/VideoCompressor.h"

struct ProgramRecording {
  std::string path;
  uint32_t framesPerSecond = 25;
  bool withSound = true;
  recorder::SoundFormat sound;
  bool avSync = false;
  recorder::CompressorChoice compressor;
};

class ProgramRecorder : public frames::SoundListener {
 public:
  explicit ProgramRecorder(frames::FramePath& path);
  ~ProgramRecorder() override;
  ProgramRecorder(const ProgramRecorder&) = delete;
  ProgramRecorder& operator=(const ProgramRecorder&) = delete;

  // False, with the reason for the Info field, when the recording cannot start.
  bool start(const ProgramRecording& recording, Text& reason);
  // Completes the file and lets the stream go.
  void stop();
  // The recording is on, and has not ended by itself (a full disk, a failed write).
  bool running() const { return recorder_ && recorder_->running(); }
  bool started() const { return recorder_ != nullptr; }
  recorder::RecorderStatistics statistics() const;
  // Frames the stream had no room to hand the recorder, beside those the recorder itself could not keep.
  uint32_t framesLostBeforeTheQueue() const;
  // What ended a recording that stopped by itself, for the Info field.
  const char* endReason() const;

  void soundArrived(const uint8_t* bytes, size_t size) override;

 private:
  void takeFrames();
  bool startCompressor(const recorder::VideoFormat& input, recorder::VideoFormat& stored, Text& reason);

  frames::FramePath& path_;
  std::unique_ptr<platform::RecordingDisk> disk_;
  std::unique_ptr<recorder::Recorder> recorder_;
  std::unique_ptr<frames::FrameReader> reader_;
  recorder::VideoCompressor compressor_;
  recorder::CompressorChoice compressorChoice_;
  std::mutex taking_;  // the reader's wake may come again while the frames it took are pushed
  std::atomic<bool> open_{false};
};

// The one program recorder, for the recording's start and stop; none before start-up made it.
void setProgramRecorder(ProgramRecorder* recorder);
ProgramRecorder* programRecorder();

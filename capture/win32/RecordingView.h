// What shows a recording, seen from the recording: the Capture page's Record button and figures, the main
// menu's Start and Stop items. Each implements what it shows; recording tells every view it was given.
#pragma once

#include <cstdint>

#include "capture/CaptureStatistics.h"

class RecordingView {
 public:
  virtual ~RecordingView() = default;
  // The recording has started (true) or the program is idle again (false).
  virtual void showRecording(bool running) = 0;
  virtual void showStatistics(const capture::StatisticsTexts&) {}
  // The frame rate the user entered for the next recording; false from a view that has no such field.
  virtual bool frameRateEntered(int32_t&) { return false; }
};

void addRecordingView(RecordingView& view);
void removeRecordingView(RecordingView& view);

// Told when a recording that ran has ended, whoever ended it, before the driver is stopped; endedByDriver
// when the driver ended it by itself (a full disk, a failed write).
using RecordingEndListener = void (*)(bool endedByDriver);
void addRecordingEndListener(RecordingEndListener listener);
void removeRecordingEndListener(RecordingEndListener listener);

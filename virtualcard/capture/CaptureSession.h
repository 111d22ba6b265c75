// The state of one capture window: the connected virtual driver, the program's callbacks, the formats and
// parameters of the next sequence, the live picture and the sequence running now.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <vfw.h>

#include "virtualcard/capture/CaptureSequence.h"
#include "virtualcard/capture/DriverConfig.h"
#include "virtualcard/capture/LiveDisplay.h"
#include "virtualcard/capture/MessageRecord.h"
#include "virtualcard/capture/VideoFormat.h"

namespace vcap {

// Posted by a sequence's own thread when it has ended; above the capture messages of the class's range.
constexpr UINT sequenceEndMessage = WM_USER + 0x300;

struct CaptureSession {
  CaptureSession(HWND window, const DriverConfig& config);

  // The program's callbacks, from the window's own thread.
  void reportStatus(int id, const char* text) const;
  void reportError(int id, const char* text) const;
  // A sequence is running (its end may still be being reported).
  bool capturing() const { return sequence && sequence->capturing(); }
  // What the status tells: the running sequence's figures, the one being stopped, or the last one's, which
  // stay until the next starts, as the platform's capture window keeps them.
  SequenceFigures figures() const;

  HWND window;
  DriverConfig config;
  MessageRecord record;
  bool connected = false;
  UINT driverIndex = 0;
  VideoFormat format;
  size_t compressor = 0;  // index into the driver's compressors; 0 is full frames
  CAPSTATUSCALLBACKA statusCallback = nullptr;
  CAPERRORCALLBACKA errorCallback = nullptr;
  CAPYIELDCALLBACK yieldCallback = nullptr;
  CAPVIDEOCALLBACK frameCallback = nullptr;
  CAPVIDEOCALLBACK videoStreamCallback = nullptr;
  CAPWAVECALLBACK waveStreamCallback = nullptr;
  WAVEFORMATEX audioFormat;
  CAPTUREPARMS parms;
  std::string captureFile;
  LiveDisplay display;
  std::vector<uint8_t> frameCallbackBytes;  // the frame the frame callback gets, in the capture format
  std::unique_ptr<CaptureSequence> sequence;
  // The sequence a stop is waiting for, whose figures the status still gives meanwhile.
  const CaptureSequence* stoppingSequence = nullptr;
  SequenceFigures lastFigures;
  // Sequences that ended while a callback of theirs started the next one; their threads are waited for
  // when they say they have ended.
  std::vector<std::unique_ptr<CaptureSequence>> endedSequences;
  // Capture messages being handled now, some of them around a sequence that handles messages itself: the
  // session outlives a window destroyed meanwhile until the outermost returns.
  int busy = 0;
  bool windowGone = false;
};

}  // namespace vcap

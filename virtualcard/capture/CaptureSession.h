// The state of one capture window: the connected virtual driver, the program's callbacks, the formats and
// parameters of the next recording, the live picture and the recording running now.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <windows.h>
#include <vfw.h>

#include "virtualcard/capture/AviRecorder.h"
#include "virtualcard/capture/DriverConfig.h"
#include "virtualcard/capture/LiveDisplay.h"
#include "virtualcard/capture/MessageRecord.h"

namespace vcap {

// The driver's own messages from its recording thread; above the capture messages of the class's range.
constexpr UINT recordingProgressMessage = WM_USER + 0x300;
constexpr UINT recordingEndMessage = WM_USER + 0x301;

struct CaptureSession {
  CaptureSession(HWND window, const DriverConfig& config);

  // The program's callbacks, always called on the window's own thread.
  void reportStatus(int id, const char* text) const;
  void reportError(int id, const char* text) const;

  HWND window;
  DriverConfig config;
  MessageRecord record;
  bool connected = false;
  UINT driverIndex = 0;
  FrameSize format;
  size_t compressor = 0;  // index into the driver's compressors; 0 is full frames
  CAPSTATUSCALLBACKA statusCallback = nullptr;
  CAPERRORCALLBACKA errorCallback = nullptr;
  CAPYIELDCALLBACK yieldCallback = nullptr;
  WAVEFORMATEX audioFormat;
  CAPTUREPARMS parms;
  std::string captureFile;
  LiveDisplay display;
  std::unique_ptr<AviRecorder> recorder;
  uint32_t framesReported = 0;
  bool beginReported = false;
};

}  // namespace vcap

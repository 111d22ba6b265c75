#include <algorithm>
#include <cstring>

#include "virtualcard/capture/CaptureHandlers.h"
#include "virtualcard/capture/CaptureDisk.h"

namespace vcap {

namespace {

// A record the program hands over is filled as far as its size says, never further.
template <typename Record>
void copyOut(const Record& record, WPARAM size, LPARAM target) {
  std::memcpy(reinterpret_cast<void*>(target), &record, std::min<size_t>(size, sizeof record));
}

}  // namespace

LRESULT connectDriver(CaptureSession& session, WPARAM index) {
  if (index >= static_cast<WPARAM>(session.config.drivers)) return FALSE;
  if (session.connected) disconnectDriver(session);
  session.connected = true;
  session.driverIndex = static_cast<UINT>(index);
  return TRUE;
}

LRESULT disconnectDriver(CaptureSession& session) {
  if (!session.connected) return FALSE;
  if (session.recorder) stopSequence(session);
  session.display.turnOff(DisplayMode::overlay);
  session.display.turnOff(DisplayMode::preview);
  session.connected = false;
  return TRUE;
}

LRESULT getDriverCaps(CaptureSession& session, WPARAM size, LPARAM caps) {
  if (!session.connected || !caps) return FALSE;
  CAPDRIVERCAPS record{};
  record.wDeviceIndex = session.driverIndex;
  record.fHasOverlay = session.config.hasOverlay;
  record.fHasDlgVideoSource = TRUE;
  record.fHasDlgVideoFormat = TRUE;
  record.fCaptureInitialized = TRUE;
  copyOut(record, size, caps);
  return TRUE;
}

LRESULT getStatus(CaptureSession& session, WPARAM size, LPARAM status) {
  if (!session.connected || !status) return FALSE;
  CAPSTATUS record{};
  record.uiImageWidth = static_cast<UINT>(session.format.width);
  record.uiImageHeight = static_cast<UINT>(session.format.height);
  record.fLiveWindow = session.display.mode() == DisplayMode::preview;
  record.fOverlayWindow = session.display.mode() == DisplayMode::overlay;
  record.fScale = TRUE;
  record.fAudioHardware = TRUE;
  uint64_t ignored;
  record.fCapFileExists = fileSize(session.captureFile, ignored);
  if (const AviRecorder* recorder = session.recorder.get()) {
    record.fCapturingNow = !recorder->finished();
    record.dwCurrentVideoFrame = recorder->framesCaptured();
    record.dwCurrentVideoFramesDropped = recorder->framesDropped();
    record.dwCurrentWaveSamples = recorder->audioSamples();
    record.dwCurrentTimeElapsedMS = recorder->elapsedMilliseconds();
  }
  record.wNumVideoAllocated = session.parms.wNumVideoRequested;
  record.wNumAudioAllocated = session.parms.fCaptureAudio ? session.parms.wNumAudioRequested : 0;
  copyOut(record, size, status);
  return TRUE;
}

LRESULT setStatusCallback(CaptureSession& session, LPARAM callback) {
  session.statusCallback = reinterpret_cast<CAPSTATUSCALLBACKA>(callback);
  return TRUE;
}

LRESULT setErrorCallback(CaptureSession& session, LPARAM callback) {
  session.errorCallback = reinterpret_cast<CAPERRORCALLBACKA>(callback);
  return TRUE;
}

LRESULT setYieldCallback(CaptureSession& session, LPARAM callback) {
  session.yieldCallback = reinterpret_cast<CAPYIELDCALLBACK>(callback);
  return TRUE;
}

LRESULT setOverlay(CaptureSession& session, WPARAM enable) {
  if (!session.connected || !session.config.hasOverlay) return FALSE;
  if (enable) session.display.showOverlay();
  else session.display.turnOff(DisplayMode::overlay);
  return TRUE;
}

LRESULT setPreview(CaptureSession& session, WPARAM enable) {
  if (!session.connected) return FALSE;
  if (enable) session.display.showPreview();
  else session.display.turnOff(DisplayMode::preview);
  return TRUE;
}

LRESULT setPreviewRate(CaptureSession& session, WPARAM milliseconds) {
  session.display.setPreviewPeriod(static_cast<UINT>(milliseconds));
  return TRUE;
}

}  // namespace vcap

/*
 * Answers the requests that connect a driver, report its abilities and state, set callbacks and
 * switch the display. The handlers share the CaptureSession: connectDriver and disconnectDriver
 * set its connected flag, and the two queries and the overlay and preview switches refuse to work
 * without it. The callback setters and setPreviewRate need no connection. copyOut and setCallback
 * hold the rules that the queries and the setters have in common.
 */
#include <algorithm>
#include <cstring>

#include "virtualcard/capture/CaptureHandlers.h"
#include "virtualcard/capture/CaptureDisk.h"

namespace vcap {

namespace {

// A record the program hands over is filled as far as its size says, never further.
template <typename Record>
void copyOut(const Record& record, WPARAM size, LPARAM target) {
  // A size of 8 for CAPDRIVERCAPS fills just the device index and fHasOverlay; with a size above
  // the record's, the bytes beyond the record stay as they were.
  std::memcpy(reinterpret_cast<void*>(target), &record, std::min<size_t>(size, sizeof record));
}

// A running sequence keeps the callbacks it started with.
template <typename Callback>
LRESULT setCallback(const CaptureSession& session, Callback& slot, LPARAM callback) {
  if (session.capturing()) return FALSE;
  // A callback of 0 stores a null pointer, which clears the slot.
  slot = reinterpret_cast<Callback>(callback);
  return TRUE;
}

}  // namespace

LRESULT connectDriver(CaptureSession& session, WPARAM index) {
  // The index is unsigned, so a -1 from the program is a huge number and is refused. With 0
  // drivers installed no index passes.
  if (index >= static_cast<WPARAM>(session.config.drivers)) return FALSE;
  // Connecting again, even to the same index, first ends the running sequence and the display. A
  // refused index has returned before this, so the old connection survives it.
  if (session.connected) disconnectDriver(session);
  session.connected = true;
  session.driverIndex = static_cast<UINT>(index);
  return TRUE;
}

LRESULT disconnectDriver(CaptureSession& session) {
  if (!session.connected) return FALSE;
  if (session.sequence) stopSequence(session);
  session.display.turnOff(DisplayMode::overlay);
  session.display.turnOff(DisplayMode::preview);
  session.connected = false;
  return TRUE;
}

LRESULT getDriverCaps(CaptureSession& session, WPARAM size, LPARAM caps) {
  if (!session.connected || !caps) return FALSE;
  // Starts zeroed, so the abilities not set below are reported as absent.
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
  record.uiImageWidth = static_cast<UINT>(session.format.size.width);
  record.uiImageHeight = static_cast<UINT>(session.format.size.height);
  // The display has a single mode, so at most one of these two flags is TRUE.
  record.fLiveWindow = session.display.mode() == DisplayMode::preview;
  record.fOverlayWindow = session.display.mode() == DisplayMode::overlay;
  record.fScale = TRUE;
  record.fAudioHardware = TRUE;
  uint64_t ignored;
  // Only whether the file exists matters here; the call needs a place for the size.
  record.fCapFileExists = fileSize(session.captureFile, ignored);
  // Taken once, so that the counters below all come from the same set of figures.
  SequenceFigures figures = session.figures();
  record.fCapturingNow = figures.capturing;
  record.dwCurrentVideoFrame = figures.framesTaken;
  record.dwCurrentVideoFramesDropped = figures.framesDropped;
  record.dwCurrentWaveSamples = figures.soundSamples;
  record.dwCurrentTimeElapsedMS = figures.elapsedMilliseconds;
  record.wNumVideoAllocated = session.parms.wNumVideoRequested;
  // Without sound capture no audio buffers are reported, whatever number was requested: 4
  // requested with fCaptureAudio off gives 0.
  record.wNumAudioAllocated = session.parms.fCaptureAudio ? session.parms.wNumAudioRequested : 0;
  copyOut(record, size, status);
  return TRUE;
}

LRESULT setStatusCallback(CaptureSession& session, LPARAM callback) {
  return setCallback(session, session.statusCallback, callback);
}

LRESULT setErrorCallback(CaptureSession& session, LPARAM callback) {
  return setCallback(session, session.errorCallback, callback);
}

LRESULT setYieldCallback(CaptureSession& session, LPARAM callback) {
  return setCallback(session, session.yieldCallback, callback);
}

LRESULT setFrameCallback(CaptureSession& session, LPARAM callback) {
  return setCallback(session, session.frameCallback, callback);
}

LRESULT setVideoStreamCallback(CaptureSession& session, LPARAM callback) {
  return setCallback(session, session.videoStreamCallback, callback);
}

LRESULT setWaveStreamCallback(CaptureSession& session, LPARAM callback) {
  return setCallback(session, session.waveStreamCallback, callback);
}

LRESULT setOverlay(CaptureSession& session, WPARAM enable) {
  // Without an overlay in the configuration even turning it off is refused, so the program sees
  // the same answer either way.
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
  // The value is a period, not a frequency: 66 means about 15 pictures a second.
  session.display.setPreviewPeriod(static_cast<UINT>(milliseconds));
  return TRUE;
}

}  // namespace vcap

#include "virtualcard/capture/CaptureSession.h"

namespace vcap {

namespace {

constexpr const char* defaultCaptureFile = "C:\\CAPTURE.AVI";  // the platform's capture window's default

WAVEFORMATEX defaultAudioFormat() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = 11025;
  format.wBitsPerSample = 8;
  format.nBlockAlign = 1;
  format.nAvgBytesPerSec = 11025;
  return format;
}

// The platform capture window's defaults: 15 frames a second, Escape or a mouse button stops, no yield.
CAPTUREPARMS defaultParms() {
  CAPTUREPARMS parms{};
  parms.dwRequestMicroSecPerFrame = 66667;
  parms.wPercentDropForError = 10;
  parms.dwIndexSize = 34952;
  parms.wNumVideoRequested = 5;
  parms.fCaptureAudio = TRUE;
  parms.wNumAudioRequested = 4;
  parms.vKeyAbort = VK_ESCAPE;
  parms.fAbortLeftMouse = TRUE;
  parms.fAbortRightMouse = TRUE;
  parms.wStepCaptureAverageFrames = 3;
  parms.AVStreamMaster = AVSTREAMMASTER_AUDIO;
  return parms;
}

}  // namespace

CaptureSession::CaptureSession(HWND window, const DriverConfig& config)
    : window(window),
      config(config),
      record(config.recordPath),
      format{config.format, config.pixels},
      audioFormat(defaultAudioFormat()),
      parms(defaultParms()),
      captureFile(defaultCaptureFile),
      display(window, config.format, config.stamp) {}

SequenceFigures CaptureSession::figures() const {
  if (sequence) return sequence->figures();
  if (stoppingSequence) return stoppingSequence->figures();
  return lastFigures;
}

void CaptureSession::reportStatus(int id, const char* text) const {
  if (statusCallback) statusCallback(window, id, text);
}

void CaptureSession::reportError(int id, const char* text) const {
  if (errorCallback) errorCallback(window, id, text);
}

}  // namespace vcap

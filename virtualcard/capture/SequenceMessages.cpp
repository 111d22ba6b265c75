#include <algorithm>
#include <cstring>

#include "virtualcard/capture/CaptureDisk.h"
#include "virtualcard/capture/CaptureHandlers.h"
#include "virtualcard/capture/ShortText.h"

namespace vcap {

namespace {

constexpr size_t longestPath = MAX_PATH - 1;
constexpr DWORD highestSampleRate = 192000;
constexpr int keyDown = 0x8000;

// Only plain PCM whose block and byte rate agree with its channels, bits and rate can be written as the
// program asked for it.
bool isWritablePcm(const WAVEFORMATEX& f) {
  bool bitsOk = f.wBitsPerSample == 8 || f.wBitsPerSample == 16;
  return f.wFormatTag == WAVE_FORMAT_PCM && bitsOk && f.nChannels >= 1 && f.nChannels <= 2 &&
         f.nSamplesPerSec >= 1 && f.nSamplesPerSec <= highestSampleRate &&
         f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 && f.nAvgBytesPerSec == f.nBlockAlign * f.nSamplesPerSec;
}

RecordingSettings settingsOf(const CaptureSession& session) {
  const CAPTUREPARMS& p = session.parms;
  return {session.captureFile,
          session.format,
          &videoCompressor(session.compressor),
          p.dwRequestMicroSecPerFrame,
          p.fCaptureAudio != 0,
          session.audioFormat,
          p.fLimitEnabled ? p.wTimeLimit : 0u,
          session.config.diskFree};
}

bool abortAsked(const CaptureSession& session) {
  const CAPTUREPARMS& p = session.parms;
  return (p.vKeyAbort && (GetAsyncKeyState(static_cast<int>(p.vKeyAbort)) & keyDown)) ||
         (p.fAbortLeftMouse && (GetAsyncKeyState(VK_LBUTTON) & keyDown)) ||
         (p.fAbortRightMouse && (GetAsyncKeyState(VK_RBUTTON) & keyDown));
}

void reportFrames(CaptureSession& session) {
  while (session.recorder && session.framesReported < session.recorder->framesCaptured()) {
    ++session.framesReported;
    const AviRecorder& r = *session.recorder;
    uint32_t ms = r.elapsedMilliseconds();
    ShortText text = shortText("Captured %lu frames (%lu dropped) %lu.%03lu sec.",
                           static_cast<unsigned long>(session.framesReported),
                           static_cast<unsigned long>(r.framesDropped()), static_cast<unsigned long>(ms / 1000),
                           static_cast<unsigned long>(ms % 1000));
    session.reportStatus(IDS_CAP_STAT_VIDEOCURRENT, text.chars);
  }
}

// Reports what is left of a recording whose thread has ended, then its end; the window is idle after it.
void finishRecording(CaptureSession& session) {
  if (!session.recorder) return;
  session.recorder->stop();
  reportFrames(session);
  if (!session.recorder) return;  // a callback stopped it meanwhile and reported the end
  std::unique_ptr<AviRecorder> ended = std::move(session.recorder);
  RecordingError error = ended->error();
  if (error.id != 0) session.reportError(error.id, error.text.c_str());
  session.reportStatus(IDS_CAP_END, "Capture ended");
}

// Without fYield the sequence message returns only when the recording has ended; the window's messages
// (and so the callbacks) go on meanwhile.
void waitForRecording(CaptureSession& session) {
  MSG message;
  while (session.recorder) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    while (session.recorder && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        stopSequence(session);
        PostQuitMessage(static_cast<int>(message.wParam));
        break;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

}  // namespace

LRESULT setAudioFormat(CaptureSession& session, WPARAM size, LPARAM format) {
  if (!format || size < sizeof(PCMWAVEFORMAT) || session.recorder) return FALSE;
  WAVEFORMATEX received{};
  std::memcpy(&received, reinterpret_cast<const void*>(format), std::min<size_t>(size, sizeof received));
  if (!isWritablePcm(received)) return FALSE;
  received.cbSize = 0;  // PCM carries nothing after the record
  session.audioFormat = received;
  return TRUE;
}

LRESULT setCaptureFile(CaptureSession& session, LPARAM path) {
  const char* text = reinterpret_cast<const char*>(path);
  if (!text || !*text || session.recorder) return FALSE;
  size_t length = strnlen(text, longestPath + 1);
  if (length > longestPath) return FALSE;
  session.captureFile.assign(text, length);
  return TRUE;
}

LRESULT allocateCaptureFile(CaptureSession& session, LPARAM bytes) {
  if (session.recorder) return FALSE;
  if (allocateFile(session.captureFile, static_cast<DWORD>(bytes))) return TRUE;
  ShortText text = shortText("Cannot set aside %lu bytes for the capture file %s", static_cast<unsigned long>(bytes),
                         session.captureFile.c_str());
  session.reportError(IDS_CAP_SETFILESIZE, text.chars);
  return FALSE;
}

LRESULT setSequenceSetup(CaptureSession& session, WPARAM size, LPARAM parms) {
  if (!parms || session.recorder) return FALSE;
  CAPTUREPARMS received = session.parms;
  std::memcpy(&received, reinterpret_cast<const void*>(parms), std::min<size_t>(size, sizeof received));
  if (received.dwRequestMicroSecPerFrame == 0) return FALSE;  // a frame period is needed to time frames
  session.parms = received;
  return TRUE;
}

LRESULT getSequenceSetup(CaptureSession& session, WPARAM size, LPARAM parms) {
  if (!parms) return FALSE;
  std::memcpy(reinterpret_cast<void*>(parms), &session.parms, std::min<size_t>(size, sizeof session.parms));
  return TRUE;
}

LRESULT startSequence(CaptureSession& session) {
  if (session.recorder) return FALSE;
  if (!session.connected) {
    session.reportError(IDS_CAP_DRIVER_ERROR, "No capture driver is connected");
    return FALSE;
  }
  auto recorder = std::make_unique<AviRecorder>(session.window, settingsOf(session), recordingProgressMessage,
                                                recordingEndMessage);
  if (!recorder->start()) {
    RecordingError error = recorder->error();
    session.reportError(error.id, error.text.c_str());
    return FALSE;
  }
  session.recorder = std::move(recorder);
  session.framesReported = 0;
  session.beginReported = false;
  session.reportStatus(IDS_CAP_BEGIN, "Capture started");
  session.beginReported = true;
  if (!session.parms.fYield) waitForRecording(session);
  return TRUE;
}

LRESULT stopSequence(CaptureSession& session) {
  if (!session.recorder) return FALSE;
  finishRecording(session);
  return TRUE;
}

void onRecordingProgress(CaptureSession& session) {
  if (!session.recorder) return;
  session.recorder->progressSeen();
  if (!session.beginReported) return;  // arrived while the begin was being reported: the next one catches up
  reportFrames(session);
  bool goOn = !session.yieldCallback || session.yieldCallback(session.window);
  if (session.recorder && (!goOn || abortAsked(session))) finishRecording(session);
}

void onRecordingEnd(CaptureSession& session) {
  if (session.recorder && session.recorder->finished()) finishRecording(session);
}

}  // namespace vcap

#include "virtualcard/capture/CaptureMessages.h"

#include "virtualcard/capture/CaptureHandlers.h"
#include "virtualcard/capture/MessageDescription.h"

namespace vcap {

namespace {

using DialogHandler = LRESULT (*)(CaptureSession&, std::string&);

DialogHandler dialogFor(UINT message) {
  switch (message) {
    case WM_CAP_DLG_VIDEOSOURCE: return showSourceDialog;
    case WM_CAP_DLG_VIDEOFORMAT: return showFormatDialog;
    case WM_CAP_DLG_VIDEOCOMPRESSION: return showCompressionDialog;
    default: return nullptr;
  }
}

// A dialog's line is written when it closes, with what was chosen, so the record shows the outcome.
LRESULT runDialog(CaptureSession& session, DialogHandler dialog, const std::string& line) {
  std::string outcome;
  LRESULT result = dialog(session, outcome);
  session.record.write(line + outcome);
  return result;
}

LRESULT dispatch(CaptureSession& session, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CAP_DRIVER_CONNECT: return connectDriver(session, wParam);
    case WM_CAP_DRIVER_DISCONNECT: return disconnectDriver(session);
    case WM_CAP_DRIVER_GET_CAPS: return getDriverCaps(session, wParam, lParam);
    case WM_CAP_GET_STATUS: return getStatus(session, wParam, lParam);
    case WM_CAP_SET_CALLBACK_STATUSA: return setStatusCallback(session, lParam);
    case WM_CAP_SET_CALLBACK_ERRORA: return setErrorCallback(session, lParam);
    case WM_CAP_SET_CALLBACK_YIELD: return setYieldCallback(session, lParam);
    case WM_CAP_SET_CALLBACK_FRAME: return setFrameCallback(session, lParam);
    case WM_CAP_SET_CALLBACK_VIDEOSTREAM: return setVideoStreamCallback(session, lParam);
    case WM_CAP_SET_CALLBACK_WAVESTREAM: return setWaveStreamCallback(session, lParam);
    case WM_CAP_GET_VIDEOFORMAT: return getVideoFormat(session, wParam, lParam);
    case WM_CAP_SET_VIDEOFORMAT: return setVideoFormat(session, wParam, lParam);
    case WM_CAP_SET_OVERLAY: return setOverlay(session, wParam);
    case WM_CAP_SET_PREVIEW: return setPreview(session, wParam);
    case WM_CAP_SET_PREVIEWRATE: return setPreviewRate(session, wParam);
    case WM_CAP_SET_AUDIOFORMAT: return setAudioFormat(session, wParam, lParam);
    case WM_CAP_FILE_SET_CAPTURE_FILEA: return setCaptureFile(session, lParam);
    case WM_CAP_FILE_ALLOCATE: return allocateCaptureFile(session, lParam);
    case WM_CAP_SET_SEQUENCE_SETUP: return setSequenceSetup(session, wParam, lParam);
    case WM_CAP_GET_SEQUENCE_SETUP: return getSequenceSetup(session, wParam, lParam);
    case WM_CAP_SEQUENCE: return startSequence(session);
    case WM_CAP_SEQUENCE_NOFILE: return startSequenceWithoutFile(session);
    case WM_CAP_STOP:
    case WM_CAP_ABORT: return stopSequence(session);
    case WM_CAP_EDIT_COPY: return copyFrameToClipboard(session);
    case WM_CAP_GRAB_FRAME_NOSTOP: return grabFrame(session);
    default: return FALSE;  // not offered by this driver
  }
}

}  // namespace

LRESULT handleCaptureMessage(CaptureSession& session, UINT message, WPARAM wParam, LPARAM lParam) {
  std::string line = describeMessage(message, wParam, lParam);
  if (DialogHandler dialog = dialogFor(message)) return runDialog(session, dialog, line);
  session.record.write(line);
  return dispatch(session, message, wParam, lParam);
}

}  // namespace vcap

// The capture window's answers, one handler per message, with the results the platform's capture window
// gives: TRUE when it did what was asked, FALSE otherwise.
#pragma once

#include <string>

#include <windows.h>

#include "virtualcard/capture/CaptureSession.h"

namespace vcap {

// The driver, its callbacks and the live picture.
LRESULT connectDriver(CaptureSession& session, WPARAM index);
LRESULT disconnectDriver(CaptureSession& session);
LRESULT getDriverCaps(CaptureSession& session, WPARAM size, LPARAM caps);
LRESULT getStatus(CaptureSession& session, WPARAM size, LPARAM status);
LRESULT setStatusCallback(CaptureSession& session, LPARAM callback);
LRESULT setErrorCallback(CaptureSession& session, LPARAM callback);
LRESULT setYieldCallback(CaptureSession& session, LPARAM callback);
LRESULT setOverlay(CaptureSession& session, WPARAM enable);
LRESULT setPreview(CaptureSession& session, WPARAM enable);
LRESULT setPreviewRate(CaptureSession& session, WPARAM milliseconds);

// Recording.
LRESULT setAudioFormat(CaptureSession& session, WPARAM size, LPARAM format);
LRESULT setCaptureFile(CaptureSession& session, LPARAM path);
LRESULT allocateCaptureFile(CaptureSession& session, LPARAM bytes);
LRESULT setSequenceSetup(CaptureSession& session, WPARAM size, LPARAM parms);
LRESULT getSequenceSetup(CaptureSession& session, WPARAM size, LPARAM parms);
LRESULT startSequence(CaptureSession& session);
LRESULT stopSequence(CaptureSession& session);
void onRecordingProgress(CaptureSession& session);
void onRecordingEnd(CaptureSession& session);

// The driver's dialogs: each is modal and returns when closed; outcome gets the record's words for what
// was chosen.
LRESULT showSourceDialog(CaptureSession& session, std::string& outcome);
LRESULT showFormatDialog(CaptureSession& session, std::string& outcome);
LRESULT showCompressionDialog(CaptureSession& session, std::string& outcome);

// A frame grabbed into the frame buffer, with the live picture and a recording going on; the clipboard
// copy then takes the card's picture of that moment.
LRESULT grabFrame(CaptureSession& session);
LRESULT copyFrameToClipboard(CaptureSession& session);

}  // namespace vcap

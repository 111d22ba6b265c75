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
// Every callback is refused while a sequence runs, as the platform's capture window refuses it.
LRESULT setStatusCallback(CaptureSession& session, LPARAM callback);
LRESULT setErrorCallback(CaptureSession& session, LPARAM callback);
LRESULT setYieldCallback(CaptureSession& session, LPARAM callback);
LRESULT setFrameCallback(CaptureSession& session, LPARAM callback);
LRESULT setVideoStreamCallback(CaptureSession& session, LPARAM callback);
LRESULT setWaveStreamCallback(CaptureSession& session, LPARAM callback);
LRESULT setOverlay(CaptureSession& session, WPARAM enable);
LRESULT setPreview(CaptureSession& session, WPARAM enable);
LRESULT setPreviewRate(CaptureSession& session, WPARAM milliseconds);
// The format: the size of the BITMAPINFO (0 when no driver is connected), and a new one the card can give.
LRESULT getVideoFormat(CaptureSession& session, WPARAM size, LPARAM format);
LRESULT setVideoFormat(CaptureSession& session, WPARAM size, LPARAM format);

// Sequences: into the capture file, or to the stream callbacks without a file.
LRESULT setAudioFormat(CaptureSession& session, WPARAM size, LPARAM format);
LRESULT setCaptureFile(CaptureSession& session, LPARAM path);
LRESULT allocateCaptureFile(CaptureSession& session, LPARAM bytes);
LRESULT setSequenceSetup(CaptureSession& session, WPARAM size, LPARAM parms);
LRESULT getSequenceSetup(CaptureSession& session, WPARAM size, LPARAM parms);
LRESULT startSequence(CaptureSession& session);
LRESULT startSequenceWithoutFile(CaptureSession& session);
LRESULT stopSequence(CaptureSession& session);
void onSequenceEnd(CaptureSession& session);

// The driver's dialogs: each is modal and returns when closed; outcome gets the record's words for what
// was chosen.
LRESULT showSourceDialog(CaptureSession& session, std::string& outcome);
LRESULT showFormatDialog(CaptureSession& session, std::string& outcome);
LRESULT showCompressionDialog(CaptureSession& session, std::string& outcome);

// A frame grabbed into the frame buffer, with the live picture and a sequence going on, and handed to the
// frame callback; the clipboard copy then takes the card's picture of that moment.
LRESULT grabFrame(CaptureSession& session);
LRESULT copyFrameToClipboard(CaptureSession& session);
// The program's frame callback with a frame of the capture format (a grabbed one, or a preview frame).
void deliverToFrameCallback(CaptureSession& session, const FrameCanvas& frame, uint32_t phase);

}  // namespace vcap

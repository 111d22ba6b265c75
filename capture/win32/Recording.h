// Starting and stopping a recording, keeping the interface in step with it, and the running statistics in
// the Capture page. Start and stop always run on the interface thread, whoever asks for them.
#pragma once

#include <windows.h>

void startRecording();
void stopRecording();
// Stops a running recording, else starts one.
void toggleRecording();

// The capture window's status callback: progress texts into the Info field, statistics at the frame rate;
// the end of a sequence that no stop of ours asked for (a full disk, a failed write) ends the recording.
LRESULT CALLBACK onCaptureStatus(HWND window, int id, LPCSTR text);
// The capture window's error callback: the driver's reason into the Info field.
LRESULT CALLBACK onCaptureError(HWND window, int id, LPCSTR text);

// Written and free megabytes, and while recording the current and average rates with the time left,
// measured on the drive of the file being recorded.
void showCaptureStatistics();

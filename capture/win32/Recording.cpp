#include "capture/win32/Recording.h"

#include <atomic>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "base/win32/InterfaceThread.h"
#include "capture/AudioFormats.h"
#include "capture/CaptureDrive.h"
#include "capture/CaptureFileName.h"
#include "capture/CaptureParameters.h"
#include "capture/CaptureStatistics.h"
#include "capture/win32/CaptureWindow.h"
#include "capture/win32/RecordButton.h"
#include "platform/Platform.h"
#include "res/resource.h"
#include "panel/SchedulerPage.h"
#include "osd/win32/OnScreenDisplay.h"

namespace {

constexpr int captureBegins = 300;  // IDS_CAP_BEGIN
constexpr int captureEnds = 301;    // IDS_CAP_END

CaptureStatistics statistics;
// Set by the error callback, so a start that fails without a reason from the driver still gets one.
std::atomic<bool> errorReported{false};

// A start or stop in progress: a second one reaching the interface thread meanwhile (through a message
// pumped inside a driver call) is dropped; the schedule poller asks again on its next cycle.
enum class Change { none, starting, stopping };
// Atomic: the driver may report from a thread of its own.
std::atomic<Change> changing{Change::none};
// The driver reported the end of the sequence while the start was still under way.
std::atomic<bool> endedWhileStarting{false};

// The file being recorded. A name set meanwhile is for the next recording, so the statistics keep
// measuring this file's drive and this file's number decides the next one.
struct RunningFile {
  char path[captureNameSize];
  int driveIndex;
  bool existedBefore;  // a failed start removes only a file it made itself
};
RunningFile running{};

bool fileKnownAbsent(const char* path) {
  if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return false;
  DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

void rememberRunningFile(CaptureFileName& name) {
  lstrcpynA(running.path, name.current(), sizeof running.path);
  running.driveIndex = name.driveIndex();
  running.existedBefore = !fileKnownAbsent(running.path);
}

// The space the driver set aside before the sequence failed is no recording: it goes, unless the file
// was the user's before.
void removeFileOfFailedStart() {
  if (!running.existedBefore) platform::deleteFile(running.path);
}

void setPageText(int control, const char* text) {
  if (app.capturePage) SetDlgItemTextA(app.capturePage, control, text);
}

void offerInMenu(int offered, int greyed) {
  if (!app.mainMenu) return;
  EnableMenuItem(app.mainMenu, offered, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(app.mainMenu, greyed, MF_BYCOMMAND | MF_GRAYED);
}

void arrangeMainWindowForRecording(CaptureWindow& window) {
  if (app.fullScreen) {
    app.fullScreenBeforeRecording = 1;
    window.setFullScreen(1);
    window.sizeToCapture();
  } else if (!app.atCaptureSize) {
    app.rectSavedForRecording = 1;
    window.saveMainRect();
    window.sizeToCapture();
  }
}

void readFrameRateField() {
  if (!app.capturePage) return;
  BOOL isNumber = FALSE;
  app.frameRate = static_cast<int32_t>(GetDlgItemInt(app.capturePage, IDC_CAPTURE_FRAME_RATE, &isNumber, FALSE));
}

void handRecordingToController(CaptureWindow& window) {
  const AudioFormatEntry& sound = capture::audioFormatAt(app.audioFormat);
  window.setErrorCallback(onCaptureError);
  window.setAvSync(app.avSync);
  window.setAudioFormat(sound.samplesPerSecond, sound.bitsPerSample, sound.channels);
  window.setFrameRate(static_cast<int>(static_cast<uint32_t>(app.frameRate) & 0xFFFFu));
  window.setCaptureAudio(app.captureAudio);
  window.setCaptureFile(running.path);
}

void showStatistics(capture::RecordingPhase phase) {
  const int drive = phase == capture::RecordingPhase::idle ? app.captureDriveIndex : running.driveIndex;
  capture::StatisticsTexts texts =
      capture::refreshStatistics(statistics, platform::milliseconds(), capture::diskFreeBytes(drive), phase);
  setPageText(IDC_CAPTURE_FILE_SIZE, texts.fileSize.chars);
  setPageText(IDC_CAPTURE_CURRENT, texts.current.chars);
  setPageText(IDC_CAPTURE_AVERAGE, texts.average.chars);
}

// Everything the start changed in the interface, put back: the idle state.
void returnToIdle(CaptureWindow& window) {
  app.recording = 0;
  SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
  if (app.fullScreenBeforeRecording) {
    app.fullScreenBeforeRecording = 0;
    window.setFullScreen(1);
  } else if (app.rectSavedForRecording) {
    app.rectSavedForRecording = 0;
    window.restoreMainRect();
  }
  showRecordButton(app.capturePage, IDC_CAPTURE_RECORD, "Record", IDI_RECORD);
  offerInMenu(IDM_START_CAPTURE, IDM_STOP_CAPTURE);
  if (!app.panelVisibleAtRecordStart && app.panel) ShowWindow(app.panel, SW_HIDE);
}

// The end of a recording that ran, whoever ended it: the idle state, the recording's final figures and
// the next file name. The driver's reason, if it gave one, stays in the Info field.
void finishRecording(CaptureWindow& window, CaptureFileName& name, bool endedByDriver) {
  changing = Change::stopping;
  if (app.scheduledRecording) {
    app.scheduledRecording = 0;
    validateSchedule(false);
    // A scheduled recording the driver ended ends its schedule as its end time would have.
    if (endedByDriver) scheduleEnded();
  }
  window.stop();
  returnToIdle(window);
  if (app.showCaptureInfo) showStatistics(capture::RecordingPhase::ended);
  if (app.autoNumber) name.nextAfter(running.path);
  name.showInEdit();
  changing = Change::none;
}

void endedByDriverHere() {
  if (!app.recording || !app.captureWindow || !app.captureFileName || changing != Change::none) return;
  finishRecording(*app.captureWindow, *app.captureFileName, true);
}

void startHere() {
  if (!app.captureWindow || !app.captureFileName || changing != Change::none) return;
  CaptureWindow& window = *app.captureWindow;
  CaptureFileName& name = *app.captureFileName;
  if (!window.hasDriver()) {  // nothing could record: say why and stay idle
    setPageText(IDC_CAPTURE_INFO, noCaptureDriverText);
    return;
  }
  changing = Change::starting;
  endedWhileStarting = false;
  osd::setClockMode(0);
  SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
  arrangeMainWindowForRecording(window);
  showRecordButton(app.capturePage, IDC_CAPTURE_RECORD, "Stop", IDI_STOP);
  offerInMenu(IDM_STOP_CAPTURE, IDM_START_CAPTURE);
  app.panelVisibleAtRecordStart = app.panelVisible;
  if (app.panel) ShowWindow(app.panel, SW_SHOW);
  readFrameRateField();
  app.captureDriveIndex = name.driveIndex();
  rememberRunningFile(name);
  errorReported = false;
  handRecordingToController(window);
  capture::startStatistics(statistics, platform::milliseconds(), capture::diskFreeBytes(running.driveIndex));
  app.recording = 1;
  if (!window.startSequence()) {
    // A recording that never ran is not shown as running, and leaves no file behind.
    returnToIdle(window);
    removeFileOfFailedStart();
    if (!errorReported) setPageText(IDC_CAPTURE_INFO, formatText("Cannot record into %s", running.path).chars);
    changing = Change::none;
    return;
  }
  changing = Change::none;
  if (endedWhileStarting) finishRecording(window, name, true);
}

// The end report outside a stop of ours is the driver ending the recording by itself (the disk filled up,
// a write failed): the program goes back to idle at once, as after Stop.
void onSequenceEnd() {
  if (!app.recording) return;
  if (changing == Change::starting) endedWhileStarting = true;
  else if (changing == Change::none) runOnInterfaceThread(endedByDriverHere);
}

void stopHere() {
  if (!app.captureWindow || !app.captureFileName || changing != Change::none) return;
  finishRecording(*app.captureWindow, *app.captureFileName, false);
}

}  // namespace

void startRecording() { runOnInterfaceThread(startHere); }

void stopRecording() { runOnInterfaceThread(stopHere); }

void toggleRecording() {
  if (app.recording) stopRecording();
  else startRecording();
}

LRESULT CALLBACK onCaptureStatus(HWND, int id, LPCSTR text) {
  if (id == captureEnds) onSequenceEnd();
  if (id == captureBegins || id == captureEnds) return 1;
  setPageText(IDC_CAPTURE_INFO, text ? text : "");
  uint32_t fallback = app.captureWindow ? app.captureWindow->getFrameRate() : capture::initialRate;
  if (capture::countStatusMessage(statistics, static_cast<uint32_t>(app.frameRate), fallback) &&
      app.showCaptureInfo)
    showCaptureStatistics();
  return 1;
}

// The driver calls with no text to clear its last error; the reason shown stays.
LRESULT CALLBACK onCaptureError(HWND, int id, LPCSTR text) {
  if (id == 0 || !text) return 1;
  errorReported = true;
  setPageText(IDC_CAPTURE_INFO, text);
  return 1;
}

void showCaptureStatistics() {
  showStatistics(app.recording ? capture::RecordingPhase::recording : capture::RecordingPhase::idle);
}

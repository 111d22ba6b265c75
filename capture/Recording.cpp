#include "capture/Recording.h"

#include <atomic>

#include "app/state/AppState.h"
#include "app/state/BoundedText.h"
#include "app/state/Shell.h"
#include "capture/AudioFormats.h"
#include "capture/CaptureDrive.h"
#include "capture/CaptureFileName.h"
#include "capture/CaptureParameters.h"
#include "capture/CaptureStatistics.h"
#include "capture/CaptureWindow.h"
#include "platform/Platform.h"
#include "res/resource.h"
#include "schedule/Scheduler.h"
#include "video/OnScreenDisplay.h"

namespace {

constexpr int captureBegins = 300;  // IDS_CAP_BEGIN
constexpr int captureEnds = 301;    // IDS_CAP_END

CaptureStatistics statistics;
// Set by the error callback, so a start that fails without a reason from the driver still gets one.
std::atomic<bool> errorReported{false};
// A start or stop in progress: a second one reaching the interface thread meanwhile (through a message
// pumped inside a driver call) is dropped; the schedule poller asks again on its next cycle.
bool changingState = false;

void setPageText(int control, const char* text) {
  if (app.capturePage) SetDlgItemTextA(app.capturePage, control, text);
}

void showRecordButton(const char* text, int icon) {
  if (!app.capturePage) return;
  SetDlgItemTextA(app.capturePage, IDC_CAPTURE_RECORD, text);
  HICON image = LoadIconA(app.instance, MAKEINTRESOURCEA(icon));
  SendDlgItemMessageA(app.capturePage, IDC_CAPTURE_RECORD, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(image));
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

void handRecordingToController(CaptureWindow& window, CaptureFileName& name) {
  const AudioFormatEntry& sound = capture::audioFormatAt(app.audioFormat);
  window.setErrorCallback(onCaptureError);
  window.setAvSync(app.avSync);
  window.setAudioFormat(sound.samplesPerSecond, sound.bitsPerSample, sound.channels);
  window.setFrameRate(static_cast<int>(static_cast<uint32_t>(app.frameRate) & 0xFFFFu));
  window.setCaptureAudio(app.captureAudio);
  window.setCaptureFile(name.current());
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
  showRecordButton("Record", IDI_RECORD);
  offerInMenu(IDM_START_CAPTURE, IDM_STOP_CAPTURE);
  if (!app.panelVisibleAtRecordStart && app.panel) ShowWindow(app.panel, SW_HIDE);
}

void startHere() {
  if (!app.captureWindow || !app.captureFileName || changingState) return;
  CaptureWindow& window = *app.captureWindow;
  CaptureFileName& name = *app.captureFileName;
  if (!window.hasDriver()) {  // nothing could record: say why and stay idle
    setPageText(IDC_CAPTURE_INFO, noCaptureDriverText);
    return;
  }
  changingState = true;
  osd::setClockMode(0);
  SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
  arrangeMainWindowForRecording(window);
  showRecordButton("Stop", IDI_STOP);
  offerInMenu(IDM_STOP_CAPTURE, IDM_START_CAPTURE);
  app.panelVisibleAtRecordStart = app.panelVisible;
  if (app.panel) ShowWindow(app.panel, SW_SHOW);
  readFrameRateField();
  app.captureDriveIndex = name.driveIndex();
  errorReported = false;
  handRecordingToController(window, name);
  capture::startStatistics(statistics, platform::milliseconds(), capture::diskFreeBytes(app.captureDriveIndex));
  app.recording = 1;
  if (!window.startSequence()) {
    // A recording that never ran is not shown as running.
    returnToIdle(window);
    if (!errorReported) setPageText(IDC_CAPTURE_INFO, formatText("Cannot record into %s", name.current()).chars);
  }
  changingState = false;
}

void stopHere() {
  if (!app.captureWindow || !app.captureFileName || changingState) return;
  CaptureWindow& window = *app.captureWindow;
  CaptureFileName& name = *app.captureFileName;
  changingState = true;
  if (app.scheduledRecording) {
    app.scheduledRecording = 0;
    validateSchedule(false);
  }
  window.stop();
  returnToIdle(window);
  if (app.autoNumber) name.next();
  name.showInEdit();
  changingState = false;
}

}  // namespace

void startRecording() { runOnInterfaceThread(startHere); }

void stopRecording() { runOnInterfaceThread(stopHere); }

void toggleRecording() {
  if (app.recording) stopRecording();
  else startRecording();
}

LRESULT CALLBACK onCaptureStatus(HWND, int id, LPCSTR text) {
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
  capture::StatisticsTexts texts = capture::refreshStatistics(
      statistics, platform::milliseconds(), capture::diskFreeBytes(app.captureDriveIndex), app.recording != 0);
  setPageText(IDC_CAPTURE_FILE_SIZE, texts.fileSize.chars);
  setPageText(IDC_CAPTURE_CURRENT, texts.current.chars);
  setPageText(IDC_CAPTURE_AVERAGE, texts.average.chars);
}

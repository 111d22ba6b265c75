#include "capture/win32/Recording.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "capture/AudioFormats.h"
#include "capture/CaptureDrive.h"
#include "capture/CaptureFileName.h"
#include "capture/CaptureParameters.h"
#include "capture/CaptureStatistics.h"
#include "capture/win32/CaptureWindow.h"
#include "capture/win32/ProgramRecorder.h"
#include "capture/win32/RecordingView.h"
#include "osd/win32/OnScreenDisplay.h"
#include "platform/Platform.h"

namespace {

constexpr int captureBegins = 300;  // IDS_CAP_BEGIN
constexpr int captureEnds = 301;    // IDS_CAP_END

// Everything below is touched on the interface thread only: the driver's reports, which may come from its
// own capture thread, are carried over there first.
CaptureStatistics statistics;
// Set by the error callback, so a start that fails without a reason from the driver still gets one.
bool errorReported = false;

// A start or stop in progress: a second one reaching the interface thread meanwhile (through a message
// pumped inside a driver call) is dropped; the schedule poller asks again on its next cycle.
enum class Change { none, starting, stopping };
Change changing = Change::none;
// The driver reported the end of the sequence while the start was still under way.
bool endedWhileStarting = false;

std::vector<RecordingView*> views;
std::vector<RecordingEndListener> endListeners;

// The program's own recorder: its progress shown, and its end by itself noticed, at this period.
constexpr UINT programProgressPeriod = 250;  // ms
constexpr uint32_t programStatisticsEvery = 4;  // progress periods: the rates once a second
UINT_PTR programProgressTimer = 0;
uint32_t programProgressTicks = 0;
constexpr int32_t recorderOfTheProgram = 1;  // the setting Recorder

bool recordsWithTheProgram() { return app.recorder == recorderOfTheProgram && programRecorder(); }

// The file being recorded. A name set meanwhile is for the next recording, so the statistics keep
// measuring this file's drive and this file's number decides the next one.
struct RunningFile {
  char path[captureNameSize];
  int driveIndex;
  bool existedBefore;  // a failed start removes only a file it made itself
  bool byProgram;      // the program's own recorder writes it, not the driver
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

void showRecordingInViews(bool running) {
  for (RecordingView* view : views) view->showRecording(running);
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

void readEnteredFrameRate() {
  for (RecordingView* view : views) view->frameRateEntered(app.frameRate);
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
  for (RecordingView* view : views) view->showStatistics(texts);
}

void showProgramProgress(const ProgramRecorder& recorder);

// The recording's last figures stay in the Info field, as the driver's last progress text does.
void stopProgramRecording() {
  if (programProgressTimer) KillTimer(nullptr, programProgressTimer);
  programProgressTimer = 0;
  ProgramRecorder* recorder = programRecorder();
  if (!recorder || !recorder->started()) return;
  recorder->stop();
  showProgramProgress(*recorder);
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
  showRecordingInViews(false);
  if (!app.panelVisibleAtRecordStart) runShellCommand(ShellCommand::hidePanel);
  // The start took the display from the clock; the clock the Misc page shows as on comes back.
  osd::setClockMode(app.showTime);
}

// The end of a recording that ran, whoever ended it: the idle state, the recording's final figures and
// the next file name. The driver's reason, if it gave one, stays in the Info field.
void finishRecording(CaptureWindow& window, CaptureFileName& name, bool endedByDriver) {
  changing = Change::stopping;
  for (RecordingEndListener listener : endListeners) listener(endedByDriver);
  if (running.byProgram) stopProgramRecording();
  else window.stop();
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

// The program's recorder's progress as the driver words its own, with the frames it filled and left out.
void showProgramProgress(const ProgramRecorder& recorder) {
  const recorder::RecorderStatistics figures = recorder.statistics();
  const uint64_t dropped = figures.framesDropped + recorder.framesLostBeforeTheQueue();
  showInfo("Captured %llu frames (%llu dropped, %llu inserted, %llu left out) %llu.%03llu sec.",
           static_cast<unsigned long long>(figures.counts.framesReceived), static_cast<unsigned long long>(dropped),
           static_cast<unsigned long long>(figures.counts.framesInserted),
           static_cast<unsigned long long>(figures.counts.framesLeftOut),
           static_cast<unsigned long long>(figures.elapsedMilliseconds / 1000),
           static_cast<unsigned long long>(figures.elapsedMilliseconds % 1000));
}

// A full disk or a failed write ends the program's recording by itself: back to idle as after Stop, with
// the reason shown.
void CALLBACK onProgramProgress(HWND, UINT, UINT_PTR, DWORD) {
  ProgramRecorder* recorder = programRecorder();
  if (!recorder || !app.recording) return;
  if (!recorder->running()) {
    endedByDriverHere();
    showInfo("%s", recorder->endReason());
    return;
  }
  showProgramProgress(*recorder);
  if (app.showCaptureInfo && ++programProgressTicks % programStatisticsEvery == 0) showCaptureStatistics();
}

bool startProgramRecording() {
  const AudioFormatEntry& sound = capture::audioFormatAt(app.audioFormat);
  ProgramRecording recording;
  recording.path = running.path;
  recording.framesPerSecond = static_cast<uint32_t>(app.frameRate) & 0xFFFFu;
  recording.withSound = app.captureAudio != 0;
  recording.sound = {static_cast<uint16_t>(sound.channels), static_cast<uint32_t>(sound.samplesPerSecond),
                     static_cast<uint16_t>(sound.bitsPerSample)};
  recording.avSync = app.avSync != 0;
  recording.compressor = {static_cast<uint32_t>(app.recorderCodec), app.recorderQuality, app.recorderKeyFrames};
  Text reason;
  if (!programRecorder()->start(recording, reason)) {
    errorReported = true;
    showInfo("%s", reason.chars);
    return false;
  }
  programProgressTicks = 0;
  programProgressTimer = startTimer(programProgressPeriod, onProgramProgress);
  return true;
}

void startHere() {
  if (!app.captureWindow || !app.captureFileName || changing != Change::none) return;
  CaptureWindow& window = *app.captureWindow;
  CaptureFileName& name = *app.captureFileName;
  if (!window.hasDriver()) {  // nothing could record: say why and stay idle
    showInfo("%s", noCaptureDriverText);
    return;
  }
  changing = Change::starting;
  endedWhileStarting = false;
  osd::setClockMode(0);
  SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
  arrangeMainWindowForRecording(window);
  showRecordingInViews(true);
  app.panelVisibleAtRecordStart = app.panelVisible;
  runShellCommand(ShellCommand::showPanel);
  readEnteredFrameRate();
  app.captureDriveIndex = name.driveIndex();
  rememberRunningFile(name);
  errorReported = false;
  const bool program = recordsWithTheProgram();
  running.byProgram = program;
  if (!program) handRecordingToController(window);
  capture::startStatistics(statistics, platform::milliseconds(), capture::diskFreeBytes(running.driveIndex));
  app.recording = 1;
  if (!(program ? startProgramRecording() : window.startSequence())) {
    // A recording that never ran is not shown as running, and leaves no file behind.
    if (program) stopProgramRecording();
    returnToIdle(window);
    removeFileOfFailedStart();
    if (!errorReported) showInfo("Cannot record into %s", running.path);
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
  else if (changing == Change::none) endedByDriverHere();
}

void statusHere(int id, const char* text) {
  if (id == captureEnds) onSequenceEnd();
  if (id == captureBegins || id == captureEnds) return;
  showInfo("%s", text);
  uint32_t fallback = app.captureWindow ? app.captureWindow->getFrameRate() : capture::initialRate;
  if (capture::countStatusMessage(statistics, static_cast<uint32_t>(app.frameRate), fallback) &&
      app.showCaptureInfo)
    showCaptureStatistics();
}

void errorHere(const char* text) {
  errorReported = true;
  showInfo("%s", text);
}

// A driver that captures on a thread of its own reports from there: the report goes to the interface
// thread in the order it came, with its own copy of the text.
template <typename Handler>
void onInterfaceThreadInOrder(const char* text, Handler handler) {
  if (onInterfaceThread()) {
    handler(text ? text : "");
    return;
  }
  postToInterfaceThread([handler, copy = std::string(text ? text : "")] { handler(copy.c_str()); });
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
  onInterfaceThreadInOrder(text, [id](const char* copy) { statusHere(id, copy); });
  return 1;
}

// The driver calls with no text to clear its last error; the reason shown stays.
LRESULT CALLBACK onCaptureError(HWND, int id, LPCSTR text) {
  if (id == 0 || !text) return 1;
  onInterfaceThreadInOrder(text, errorHere);
  return 1;
}

void addRecordingView(RecordingView& view) { views.push_back(&view); }

void removeRecordingView(RecordingView& view) { views.erase(std::remove(views.begin(), views.end(), &view), views.end()); }

void addRecordingEndListener(RecordingEndListener listener) { endListeners.push_back(listener); }

void removeRecordingEndListener(RecordingEndListener listener) {
  endListeners.erase(std::remove(endListeners.begin(), endListeners.end(), listener), endListeners.end());
}

void showCaptureStatistics() {
  showStatistics(app.recording ? capture::RecordingPhase::recording : capture::RecordingPhase::idle);
}

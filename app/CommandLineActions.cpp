#include "app/CommandLineActions.h"

#include <optional>
#include <string>

#include "app/CommandLineHandOver.h"
#include "base/AppState.h"
#include "base/win32/MessageBoxes.h"
#include "base/win32/Shell.h"
#include "capture/CaptureFileName.h"
#include "capture/win32/Recording.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelSwitching.h"
#include "res/resource.h"
#include "video/win32/Mosaic.h"

namespace {

constexpr UINT watchPeriod = 250;  // how soon a recording that ended by itself is noticed, ms
constexpr UINT mosaicEndPause = 50;  // how soon a recording waiting for the mosaic's end looks again, ms
constexpr UINT millisecondsPerSecond = 1000;
constexpr char noTimerText[] = "The timed recording cannot run: Windows would not set the timer that starts and ends it.";

// The one command-line recording: asked for, running, or none.
struct Job {
  bool active = false;
  bool started = false;
  bool stopDue = false;     // its duration is over: the stop has been asked for
  uint32_t seconds = 0;
  std::string file;
  bool exitAfter = false;
  bool shutdownAfter = false;
  HWND reportTo = nullptr;  // the second start waiting for the outcome, if it came from one
  std::optional<CaptureFileName> storedName;  // the Capture page's name, put back after a /file recording
  UINT_PTR startTimer = 0, deadlineTimer = 0, watchTimer = 0;
};

Job job;
int exitCode = cmdline::exitDone;
bool carryingOut = false;  // between the end of start-up and the end of the message loop
WNDPROC mainWindowBase = nullptr;

void stopTimer(UINT_PTR& timer) {
  if (timer) KillTimer(nullptr, timer);
  timer = 0;
}

void putBackStoredName() {
  if (!job.storedName) return;
  *app.captureFileName = *job.storedName;
  // The Auto Num box may have changed while it recorded: the name follows it, as the box makes it do.
  app.captureFileName->setAutoNumber(app.autoNumber);
  app.captureFileName->build();
  app.captureDriveIndex = app.captureFileName->driveIndex();
  app.captureFileName->showInEdit();
}

void finish(int code) {
  stopTimer(job.startTimer);
  stopTimer(job.deadlineTimer);
  stopTimer(job.watchTimer);
  putBackStoredName();
  exitCode = code;
  if (job.reportTo) PostMessageA(job.reportTo, RegisterWindowMessageA(handover::resultMessageName),
                                 static_cast<WPARAM>(code), 0);
  const bool shutdown = job.shutdownAfter && job.started;
  const bool quit = job.exitAfter;
  job = Job();
  // As the Scheduler's box does: the shutdown command, after the recording only.
  if (shutdown) PostMessageA(app.mainWindow, WM_COMMAND, IDM_SHUTDOWN, 0);
  else if (quit) requestQuit();
}

// A timed recording that no timer would start or end is refused as the command line it came from.
void noTimer() {
  showInfo("%s", noTimerText);
  if (!job.reportTo) messagebox::tellUser(noTimerText, MB_ICONERROR);
  finish(cmdline::exitBadCommandLine);
}

// Finished once the recording has stopped: whole when its duration was over, early otherwise. A stop
// that a start or stop in progress dropped is asked for again.
void watchRecording() {
  if (app.recording && job.stopDue) stopRecording();
  if (app.recording) return;
  finish(job.stopDue ? cmdline::exitDone : cmdline::exitRecordingFailed);
}

void CALLBACK onWatch(HWND, UINT, UINT_PTR, DWORD) { watchRecording(); }

void CALLBACK onDeadline(HWND, UINT, UINT_PTR, DWORD) {
  stopTimer(job.deadlineTimer);
  job.stopDue = true;
  watchRecording();
}

// A /file name takes the Capture page's naming rules for this recording only.
bool takeFile() {
  if (job.file.empty()) return true;
  job.storedName = *app.captureFileName;
  if (app.captureFileName->setFromPath(job.file.c_str())) return true;
  showInfo("%s", app.captureFileName->refusal());
  return false;
}

void startJob() {
  if (app.recording || app.componentsReleased || !takeFile()) {
    finish(cmdline::exitRecordingFailed);
    return;
  }
  startRecording();
  // The reason a recording could not start stays in the Info field.
  if (!app.recording) {
    finish(cmdline::exitRecordingFailed);
    return;
  }
  job.started = true;
  job.deadlineTimer = startTimer(job.seconds * millisecondsPerSecond, onDeadline);
  job.watchTimer = startTimer(watchPeriod, onWatch);
  // Without its timers the recording would never end, nor the program after it.
  if (!job.deadlineTimer || !job.watchTimer) {
    stopRecording();
    noTimer();
  }
}

// The mosaic's thread tunes until its run has ended: the recording waits for it, or it would record the
// mosaic's round of channels.
void CALLBACK onStartDue(HWND, UINT, UINT_PTR, DWORD) {
  stopTimer(job.startTimer);
  if (!mosaicRunning()) {
    startJob();
    return;
  }
  endMosaicOnto(cmdline::noChannel);  // a mosaic started meanwhile ends too
  job.startTimer = startTimer(mosaicEndPause, onStartDue);
  if (!job.startTimer) noTimer();
}

// A timer rather than a call: the start waits for what start-up posted (the automatic name) to be done.
void beginJob(const cmdline::Options& options, HWND reportTo) {
  job = Job();
  job.active = true;
  job.seconds = options.recordSeconds;
  job.file = options.file;
  job.exitAfter = options.exitAfter;
  job.shutdownAfter = options.shutdownAfter;
  job.reportTo = reportTo;
  job.startTimer = startTimer(0, onStartDue);
  if (!job.startTimer) noTimer();
}

LRESULT receiveHandOver(HWND sender, const COPYDATASTRUCT& data) {
  if (!carryingOut || app.componentsReleased) return handover::tryLater;
  const std::string text =
      cmdline::handedText(static_cast<const char*>(data.lpData), data.cbData, handover::longestText);
  cmdline::Options options;
  std::string error;
  if (!cmdline::parse(text.c_str(), options, error) || options.help || !channelListed(options.channel))
    return handover::finished + cmdline::exitBadCommandLine;
  // A channel switched in the middle of a recording would cut it as surely as a second recording.
  if ((options.recordSeconds || options.channel != cmdline::noChannel) && (app.recording || job.active))
    return handover::finished + cmdline::exitRecordingRefused;
  // The mosaic ends first, as its own stop ends it, and its end tunes the line's channel.
  if (mosaicRunning()) endMosaicOnto(options.channel);
  else if (options.channel != cmdline::noChannel) applyChannel(options.channel);
  if (!options.recordSeconds) return handover::finished + cmdline::exitDone;
  beginJob(options, sender);
  return sender ? handover::resultFollows : handover::finished + cmdline::exitDone;
}

LRESULT CALLBACK mainWindowWithHandOver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data && data->dwData == handover::tag) return receiveHandOver(reinterpret_cast<HWND>(wParam), *data);
  }
  return CallWindowProcA(mainWindowBase, window, message, wParam, lParam);
}

}  // namespace

bool channelListed(int channel) {
  return channel == cmdline::noChannel || (app.channels && channel < app.channels->count());
}

int readCommandLine(const char* commandLine, cmdline::Options& options) {
  std::string error;
  if (!cmdline::parse(commandLine, options, error)) {
    std::string text = error + "\n\n/help lists the options. Nothing was started.";
    messagebox::tellUser(text.c_str(), MB_ICONERROR);
    return cmdline::exitBadCommandLine;
  }
  if (options.help) {
    messagebox::tellUserAndWait(cmdline::helpText(), MB_ICONINFORMATION);
    return cmdline::exitDone;
  }
  return cmdline::keepStarting;
}

bool commandLineFitsChannels(const cmdline::Options& options) {
  if (channelListed(options.channel)) return true;
  std::string text = "Channel " + std::to_string(options.channel) +
                     " is not in the channel list; nothing was carried out.";
  messagebox::tellUser(text.c_str(), MB_ICONERROR);
  exitCode = cmdline::exitBadCommandLine;
  return false;
}

int startChannel(const cmdline::Options& options, int stored) {
  return options.channel == cmdline::noChannel ? stored : options.channel;
}

void listenForHandOvers() {
  mainWindowBase = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(app.mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mainWindowWithHandOver)));
  // A program started by a task with the highest privileges still hears a second start of the user's.
  ChangeWindowMessageFilterEx(app.mainWindow, WM_COPYDATA, MSGFLT_ALLOW, nullptr);
}

void carryOutCommandLine(const cmdline::Options& options) {
  if (options.recordSeconds) beginJob(options, nullptr);
  carryingOut = true;
}

void commandLineLoopEnded() {
  carryingOut = false;
  if (job.active) finish(cmdline::exitRecordingFailed);
}

int commandLineExitCode() { return exitCode; }

#include "virtualcard/capture/CaptureSequence.h"

#include "virtualcard/capture/FrameSource.h"
#include "virtualcard/capture/ShortText.h"
#include "virtualcard/capture/ToneGenerator.h"

namespace vcap {

namespace {

constexpr int64_t microSecondsPerSecond = 1000000;
constexpr int keyDown = 0x8000;

int64_t nowMicroseconds() {
  static const int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart / frequency * microSecondsPerSecond + now.QuadPart % frequency * microSecondsPerSecond / frequency;
}

PcmFormat pcmOf(const WAVEFORMATEX& audio) {
  return {audio.nSamplesPerSec, audio.nChannels, audio.wBitsPerSample, audio.nBlockAlign};
}

// Waits for the handle while handling the messages other threads send to this one: the capture thread's
// callbacks may be sending this thread's windows a message and waiting for the answer.
void waitHandlingSentMessages(HANDLE handle) {
  for (;;) {
    DWORD woken = MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
    if (woken != WAIT_OBJECT_0 + 1) return;
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

CaptureSequence::CaptureSequence(const SequenceSettings& settings, std::unique_ptr<SequenceSink> sink,
                                 const ProgramCallbacks& callbacks, UINT endMessage)
    : settings_(settings),
      sink_(std::move(sink)),
      callbacks_(callbacks),
      endMessage_(endMessage),
      stopEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      startedEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

CaptureSequence::~CaptureSequence() {
  stop();
  if (stopEvent_) CloseHandle(stopEvent_);
  if (startedEvent_) CloseHandle(startedEvent_);
}

bool CaptureSequence::startOnThread() {
  onThread_ = true;
  capturing_ = true;
  if (stopEvent_ && startedEvent_) thread_ = CreateThread(nullptr, 0, threadMain, this, 0, &threadId_);
  if (!thread_) {
    capturing_ = false;
    startError_ = {IDS_CAP_RECORDING_ERROR, "The capture thread cannot start"};
    return false;
  }
  waitHandlingSentMessages(startedEvent_);
  if (!startFailed_) return true;
  stop();
  return false;
}

bool CaptureSequence::runHere() {
  if (!stopEvent_ || !startedEvent_) {
    startError_ = {IDS_CAP_RECORDING_ERROR, "The capture cannot start"};
    return false;
  }
  capturing_ = true;
  runningHere_ = true;
  run();
  runningHere_ = false;
  return !startFailed_;
}

void CaptureSequence::requestStop() {
  if (stopEvent_) SetEvent(stopEvent_);
}

void CaptureSequence::stop() {
  requestStop();
  if (!thread_ || stopping_ || GetCurrentThreadId() == threadId_) return;
  stopping_ = true;  // a stop sent while this one waits only asks
  if (InSendMessage()) ReplyMessage(TRUE);  // the sender may be the capture thread, inside a callback
  waitHandlingSentMessages(thread_);
  CloseHandle(thread_);
  thread_ = nullptr;
  stopping_ = false;
}

uint32_t CaptureSequence::elapsedMilliseconds() const {
  uint64_t frames = static_cast<uint64_t>(taken_) + dropped_;
  return static_cast<uint32_t>(frames * settings_.timing.microSecondsPerFrame / 1000);
}

SequenceFigures CaptureSequence::figures() const {
  return {capturing_, taken_, dropped_, soundSamples_, elapsedMilliseconds()};
}

DWORD WINAPI CaptureSequence::threadMain(LPVOID self) {
  static_cast<CaptureSequence*>(self)->run();
  return 0;
}

void CaptureSequence::run() {
  bool opened = sink_->open();
  if (opened) captureFrames();
  capturing_ = false;
  sink_->close();
  if (!begun_) {
    // Nothing of it reached the program: the thread that started it says why.
    startError_ = sink_->error();
    if (startError_.id == 0) startError_ = {IDS_CAP_RECORDING_ERROR, "The capture could not start"};
    startFailed_ = true;
    SetEvent(startedEvent_);
    return;
  }
  const RecordingError& error = sink_->error();
  if (error.id != 0 && callbacks_.error) callbacks_.error(callbacks_.window, error.id, error.text.c_str());
  reportStatus(IDS_CAP_END, "Capture ended");
  if (onThread_) PostMessageA(callbacks_.window, endMessage_, 0, 0);
}

bool CaptureSequence::captureFrames() {
  const vc::SequenceTiming& timing = settings_.timing;
  FrameSource frames(settings_.format.size, settings_.stamp);
  if (!frames.canvas().valid()) return false;
  ToneGenerator tone(pcmOf(settings_.audio));
  const uint64_t limit = static_cast<uint64_t>(settings_.timeLimitSeconds) * microSecondsPerSecond;
  if (sink_->beginsBeforeFirstFrame()) started();
  startMicroseconds_ = nowMicroseconds();
  for (uint32_t next = 0;;) {
    if (!waitUntil(startMicroseconds_ + vc::frameDueMicroseconds(timing, next))) break;
    uint32_t held = vc::firstHeldFrame(timing, next, elapsedMicroseconds());
    dropped_ += held - next;
    next = held;
    if (limit > 0 && static_cast<uint64_t>(next) * timing.microSecondsPerFrame >= limit) break;
    if (vc::frameSkipped(timing, next)) {
      ++dropped_;
      ++next;
      continue;  // its sound comes with the next frame's
    }
    const CardPicture& picture = frames.render(next);
    if (!sink_->takeFrame(next, vc::frameTimeMilliseconds(timing, next), frames.canvas().buffer())) break;
    if (!takeSound(next + 1, picture.toneHz, tone)) break;
    ++next;
    ++taken_;
    if (!begun_) started();
    reportFrame();
    if (!afterFrame()) break;
  }
  return begun_;
}

bool CaptureSequence::waitUntil(int64_t dueMicroseconds) {
  for (;;) {
    int64_t left = dueMicroseconds - nowMicroseconds();
    DWORD wait = left <= 0 ? 0 : static_cast<DWORD>((left + 999) / 1000);
    if (runningHere_) {
      DWORD woken = MsgWaitForMultipleObjectsEx(1, &stopEvent_, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (woken == WAIT_OBJECT_0) return false;
      if (woken == WAIT_OBJECT_0 + 1) {
        handleMessages();
        continue;
      }
    } else if (WaitForSingleObject(stopEvent_, wait) == WAIT_OBJECT_0) {
      return false;
    }
    if (left <= 0) return true;
  }
}

// The sending thread's message loop while the sequence runs on it, so its windows (and this capture
// window: a stop, the live picture) go on.
void CaptureSequence::handleMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      requestStop();
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool CaptureSequence::takeSound(uint32_t framesEnd, uint32_t toneHz, ToneGenerator& tone) {
  if (!settings_.captureAudio) return true;
  // The sound up to the end of this frame's time, so both streams always cover the same time.
  uint64_t due = vc::soundSamplesBy(settings_.timing, settings_.audio.nSamplesPerSec, framesEnd);
  uint32_t count = static_cast<uint32_t>(due - soundWritten_);
  tone.generate(toneHz, count, soundBytes_);
  if (!sink_->takeSound(soundBytes_, count)) return false;
  soundWritten_ = due;
  soundSamples_ = static_cast<uint32_t>(due);
  return true;
}

bool CaptureSequence::afterFrame() {
  if (!sink_->goOn(taken_)) return false;
  if (callbacks_.yield && !callbacks_.yield(callbacks_.window)) return false;
  return !abortAsked();
}

void CaptureSequence::started() {
  begun_ = true;
  reportStatus(IDS_CAP_BEGIN, "Capture started");
  SetEvent(startedEvent_);
}

void CaptureSequence::reportStatus(int id, const char* text) const {
  if (callbacks_.status) callbacks_.status(callbacks_.window, id, text);
}

void CaptureSequence::reportFrame() const {
  uint32_t ms = elapsedMilliseconds();
  ShortText text = shortText("Captured %lu frames (%lu dropped) %lu.%03lu sec.", static_cast<unsigned long>(taken_),
                             static_cast<unsigned long>(dropped_), static_cast<unsigned long>(ms / 1000),
                             static_cast<unsigned long>(ms % 1000));
  reportStatus(IDS_CAP_STAT_VIDEOCURRENT, text.chars);
}

bool CaptureSequence::abortAsked() const {
  return (settings_.abortKey && (GetAsyncKeyState(static_cast<int>(settings_.abortKey)) & keyDown)) ||
         (settings_.abortLeftMouse && (GetAsyncKeyState(VK_LBUTTON) & keyDown)) ||
         (settings_.abortRightMouse && (GetAsyncKeyState(VK_RBUTTON) & keyDown));
}

int64_t CaptureSequence::elapsedMicroseconds() const { return nowMicroseconds() - startMicroseconds_; }

}  // namespace vcap

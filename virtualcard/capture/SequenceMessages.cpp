#include <algorithm>
#include <cstring>

#include "virtualcard/capture/AviFileSink.h"
#include "virtualcard/capture/CaptureDisk.h"
#include "virtualcard/capture/CaptureHandlers.h"
#include "virtualcard/capture/ShortText.h"
#include "virtualcard/capture/StreamCallbackSink.h"

namespace vcap {

namespace {

constexpr size_t longestPath = MAX_PATH - 1;
constexpr DWORD highestSampleRate = 192000;
constexpr uint32_t mostVideoBuffers = 32;  // what a card's driver could lock for a late reader
// The driver's frame buffers go round in turn; a few are enough to show a program that keeps a pointer
// after its callback that the frame is gone, and late frames are made when they are read.
constexpr uint32_t mostVideoBuffersHeld = 4;
constexpr uint32_t mostSoundBuffers = 16;
constexpr uint32_t smallestDefaultSoundBlock = 10 * 1024;  // the default block: half a second or 10K
constexpr uint32_t longestSoundBlockSeconds = 10;

// Only plain PCM whose block and byte rate agree with its channels, bits and rate can be written as the
// program asked for it.
bool isWritablePcm(const WAVEFORMATEX& f) {
  bool bitsOk = f.wBitsPerSample == 8 || f.wBitsPerSample == 16;
  return f.wFormatTag == WAVE_FORMAT_PCM && bitsOk && f.nChannels >= 1 && f.nChannels <= 2 &&
         f.nSamplesPerSec >= 1 && f.nSamplesPerSec <= highestSampleRate &&
         f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 && f.nAvgBytesPerSec == f.nBlockAlign * f.nSamplesPerSec;
}

uint32_t videoBuffersOf(const CAPTUREPARMS& p) { return std::clamp<uint32_t>(p.wNumVideoRequested, 1, mostVideoBuffers); }

uint32_t soundBuffersOf(const CAPTUREPARMS& p) { return std::clamp<uint32_t>(p.wNumAudioRequested, 1, mostSoundBuffers); }

// dwAudioBufferSize, or by default the larger of half a second and 10K; whole samples, at most ten seconds.
uint32_t soundBlockBytes(const CAPTUREPARMS& p, const WAVEFORMATEX& audio) {
  uint32_t perSecond = audio.nAvgBytesPerSec;
  uint32_t bytes = p.dwAudioBufferSize ? p.dwAudioBufferSize : std::max(perSecond / 2, smallestDefaultSoundBlock);
  bytes = std::min(bytes, perSecond * longestSoundBlockSeconds);
  return std::max<uint32_t>(bytes / audio.nBlockAlign, 1) * audio.nBlockAlign;
}

SequenceSettings sequenceSettingsOf(const CaptureSession& session) {
  const CAPTUREPARMS& p = session.parms;
  const DriverConfig& c = session.config;
  vc::SequenceTiming timing{p.dwRequestMicroSecPerFrame, c.clock, videoBuffersOf(p), c.skipEvery, c.soundClock};
  return {session.format,
          c.stamp,
          timing,
          p.fCaptureAudio != 0,
          session.audioFormat,
          p.fLimitEnabled ? p.wTimeLimit : 0u,
          p.vKeyAbort,
          p.fAbortLeftMouse != 0,
          p.fAbortRightMouse != 0};
}

ProgramCallbacks callbacksOf(const CaptureSession& session) {
  return {session.window, session.statusCallback, session.errorCallback, session.yieldCallback};
}

std::unique_ptr<SequenceSink> fileSinkOf(const CaptureSession& session) {
  FileSettings file{session.captureFile,
                    session.format.size,
                    recordingCompressor(session.compressor, session.format.pixels),
                    session.parms.dwRequestMicroSecPerFrame,
                    session.parms.fCaptureAudio ? &session.audioFormat : nullptr,
                    session.config.diskFree};
  return std::make_unique<AviFileSink>(file);
}

std::unique_ptr<SequenceSink> streamSinkOf(const CaptureSession& session) {
  const CAPTUREPARMS& p = session.parms;
  StreamSettings stream{session.window,
                        session.videoStreamCallback,
                        session.waveStreamCallback,
                        session.format,
                        std::min(videoBuffersOf(p), mostVideoBuffersHeld),
                        p.fCaptureAudio ? soundBlockBytes(p, session.audioFormat) : 0,
                        soundBuffersOf(p)};
  return std::make_unique<StreamCallbackSink>(stream);
}

// A sequence whose end is being reported (its thread is in its last callbacks, which may have asked for
// this one) is set aside until its thread says it has ended; its figures stay in the status.
void setAsideEnded(CaptureSession& session) {
  if (!session.sequence || session.sequence->capturing() || session.sequence->runningHere()) return;
  session.lastFigures = session.sequence->figures();
  session.endedSequences.push_back(std::move(session.sequence));
}

LRESULT start(CaptureSession& session, std::unique_ptr<SequenceSink> (*sinkOf)(const CaptureSession&)) {
  setAsideEnded(session);
  if (session.sequence) return FALSE;
  if (!session.connected) {
    session.reportError(IDS_CAP_DRIVER_ERROR, "No capture driver is connected");
    return FALSE;
  }
  session.sequence = std::make_unique<CaptureSequence>(sequenceSettingsOf(session), sinkOf(session),
                                                       callbacksOf(session), sequenceEndMessage);
  CaptureSequence& sequence = *session.sequence;
  bool started = session.parms.fYield ? sequence.startOnThread() : sequence.runHere();
  if (started && session.parms.fYield) return TRUE;
  RecordingError error = sequence.startError();
  session.lastFigures = sequence.figures();
  if (session.sequence.get() == &sequence) session.sequence.reset();
  if (!started) session.reportError(error.id, error.text.c_str());
  return started;
}

}  // namespace

LRESULT setAudioFormat(CaptureSession& session, WPARAM size, LPARAM format) {
  if (!format || size < sizeof(PCMWAVEFORMAT) || session.capturing()) return FALSE;
  WAVEFORMATEX received{};
  std::memcpy(&received, reinterpret_cast<const void*>(format), std::min<size_t>(size, sizeof received));
  if (!isWritablePcm(received)) return FALSE;
  received.cbSize = 0;  // PCM carries nothing after the record
  session.audioFormat = received;
  return TRUE;
}

LRESULT setCaptureFile(CaptureSession& session, LPARAM path) {
  const char* text = reinterpret_cast<const char*>(path);
  if (!text || !*text || session.capturing()) return FALSE;
  size_t length = strnlen(text, longestPath + 1);
  if (length > longestPath) return FALSE;
  session.captureFile.assign(text, length);
  return TRUE;
}

LRESULT allocateCaptureFile(CaptureSession& session, LPARAM bytes) {
  if (session.capturing()) return FALSE;
  if (allocateFile(session.captureFile, static_cast<DWORD>(bytes))) return TRUE;
  ShortText text = shortText("Cannot set aside %lu bytes for the capture file %s", static_cast<unsigned long>(bytes),
                         session.captureFile.c_str());
  session.reportError(IDS_CAP_SETFILESIZE, text.chars);
  return FALSE;
}

LRESULT setSequenceSetup(CaptureSession& session, WPARAM size, LPARAM parms) {
  if (!parms || session.capturing()) return FALSE;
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

LRESULT startSequence(CaptureSession& session) { return start(session, fileSinkOf); }

LRESULT startSequenceWithoutFile(CaptureSession& session) { return start(session, streamSinkOf); }

LRESULT stopSequence(CaptureSession& session) {
  if (!session.sequence) return FALSE;
  bool wasCapturing = session.sequence->capturing();
  if (session.sequence->runningHere()) {
    session.sequence->requestStop();  // the sequence's own loop, further up this thread, ends it
    return wasCapturing;
  }
  // Out of the session first: a message handled while the stop waits finds no sequence to stop or end.
  std::unique_ptr<CaptureSequence> ending = std::move(session.sequence);
  session.stoppingSequence = ending.get();
  ending->stop();
  session.stoppingSequence = nullptr;
  session.lastFigures = ending->figures();
  return wasCapturing;
}

void onSequenceEnd(CaptureSession& session) {
  setAsideEnded(session);
  for (auto& ended : session.endedSequences) ended->stop();
  session.endedSequences.clear();
}

}  // namespace vcap

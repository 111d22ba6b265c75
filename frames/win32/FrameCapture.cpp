#include "frames/win32/FrameCapture.h"

#include <atomic>
#include <vector>

#include "base/win32/InterfaceThread.h"

namespace frames {

namespace {

constexpr int captureEnds = 301;  // IDS_CAP_END

// What the driver's callbacks publish to: the one running sequence. The callbacks carry no pointer of
// ours, and asking the capture window for its user data from the capture thread would wait for the
// interface thread.
struct Running {
  FrameStream* stream;
  FrameLayout layout;
  SoundListener* sound;
  void (*endedByDriver)();
  std::atomic<bool> stopping{false};
  std::atomic<uint32_t> lastCaptured{0};  // the newest frame's VIDEOHDR time, for the sound's clock
};
std::atomic<Running*> active{nullptr};
Running current{nullptr, {}, nullptr, nullptr};

LRESULT CALLBACK onVideoStream(HWND, LPVIDEOHDR header) {
  Running* run = active.load();
  if (!run || !header || !header->lpData) return TRUE;
  run->lastCaptured = header->dwTimeCaptured;
  run->stream->publish(run->layout, header->lpData, header->dwBytesUsed, header->dwTimeCaptured, header->dwFlags);
  return TRUE;
}

LRESULT CALLBACK onWaveStream(HWND, LPWAVEHDR header) {
  Running* run = active.load();
  if (!run || !run->sound || !header || !header->lpData) return TRUE;
  run->sound->soundArrived(reinterpret_cast<const uint8_t*>(header->lpData), header->dwBytesRecorded);
  return TRUE;
}

// The driver's progress texts are no recording's: only an end that no stop asked for is heard.
LRESULT CALLBACK onStatus(HWND, int id, LPCSTR) {
  Running* run = active.load();
  if (id == captureEnds && run && !run->stopping && run->endedByDriver) postToInterfaceThread(run->endedByDriver);
  return TRUE;
}

LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return IsWindow(window) ? SendMessageA(window, message, wParam, lParam) : 0;
}

constexpr uint32_t soundBlocksPerSecond = 10;

WAVEFORMATEX pcmOf(const SoundRequest& request) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = request.channels;
  format.nSamplesPerSec = request.samplesPerSecond;
  format.wBitsPerSample = request.bitsPerSample;
  format.nBlockAlign = static_cast<WORD>(request.channels * ((request.bitsPerSample + 7) / 8));
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  return format;
}

// The sequence as this program runs it: on the driver's own thread (fYield), with no key, button or time
// limit to end it, and sound only when someone listens to it.
CAPTUREPARMS sequenceFor(HWND window, const CaptureRun& run) {
  CAPTUREPARMS parameters{};
  send(window, WM_CAP_GET_SEQUENCE_SETUP, sizeof parameters, reinterpret_cast<LPARAM>(&parameters));
  parameters.dwRequestMicroSecPerFrame = run.microSecondsPerFrame;
  parameters.fMakeUserHitOKToCapture = FALSE;
  parameters.fYield = TRUE;
  parameters.fCaptureAudio = run.sound != nullptr;
  parameters.vKeyAbort = 0;
  parameters.fAbortLeftMouse = FALSE;
  parameters.fAbortRightMouse = FALSE;
  parameters.fLimitEnabled = FALSE;
  parameters.AVStreamMaster = AVSTREAMMASTER_NONE;
  if (run.sound) {
    const WAVEFORMATEX sound = pcmOf(run.soundFormat);
    const DWORD blocks = sound.nAvgBytesPerSec / soundBlocksPerSecond / sound.nBlockAlign;
    parameters.dwAudioBufferSize = (blocks ? blocks : 1) * sound.nBlockAlign;
  }
  return parameters;
}

}  // namespace

FrameFormat driverFrameFormat(HWND captureWindow) {
  FrameFormat none;
  const LRESULT size = send(captureWindow, WM_CAP_GET_VIDEOFORMAT, 0, 0);
  if (size < static_cast<LRESULT>(sizeof(BITMAPINFOHEADER))) {
    none.reason = formatText("the driver gives no frame format");
    return none;
  }
  std::vector<uint8_t> record(static_cast<size_t>(size));
  send(captureWindow, WM_CAP_GET_VIDEOFORMAT, record.size(), reinterpret_cast<LPARAM>(record.data()));
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(record.data());
  return readFrameFormat({header->biWidth, header->biHeight, header->biBitCount, header->biCompression,
                          header->biSizeImage});
}

uint32_t FrameCapture::lastCapturedMilliseconds() const { return running_ ? current.lastCaptured.load() : 0; }

FrameCapture::FrameCapture(HWND captureWindow, CAPSTATUSCALLBACKA statusAfter)
    : window_(captureWindow), statusAfter_(statusAfter) {}

FrameCapture::~FrameCapture() { stop(); }

bool FrameCapture::start(FrameStream& stream, const FrameLayout& layout, const CaptureRun& run,
                         void (*endedByDriver)()) {
  if (running_) return true;
  current.stream = &stream;
  current.layout = layout;
  current.sound = run.sound;
  current.endedByDriver = endedByDriver;
  current.stopping = false;
  current.lastCaptured = 0;
  active = &current;
  // The driver takes callbacks only while no sequence runs.
  send(window_, WM_CAP_SET_CALLBACK_VIDEOSTREAM, 0, reinterpret_cast<LPARAM>(onVideoStream));
  send(window_, WM_CAP_SET_CALLBACK_WAVESTREAM, 0, reinterpret_cast<LPARAM>(run.sound ? onWaveStream : nullptr));
  send(window_, WM_CAP_SET_CALLBACK_STATUSA, 0, reinterpret_cast<LPARAM>(onStatus));
  if (run.sound) {
    WAVEFORMATEX sound = pcmOf(run.soundFormat);
    send(window_, WM_CAP_SET_AUDIOFORMAT, sizeof sound, reinterpret_cast<LPARAM>(&sound));
  }
  CAPTUREPARMS parameters = sequenceFor(window_, run);
  send(window_, WM_CAP_SET_SEQUENCE_SETUP, sizeof parameters, reinterpret_cast<LPARAM>(&parameters));
  running_ = send(window_, WM_CAP_SEQUENCE_NOFILE, 0, 0) != FALSE;
  if (!running_) stop();
  return running_;
}

void FrameCapture::stop() {
  if (Running* run = active.load()) run->stopping = true;
  if (running_) send(window_, WM_CAP_STOP, 0, 0);
  running_ = false;
  active = nullptr;
  send(window_, WM_CAP_SET_CALLBACK_VIDEOSTREAM, 0, 0);
  send(window_, WM_CAP_SET_CALLBACK_WAVESTREAM, 0, 0);
  send(window_, WM_CAP_SET_CALLBACK_STATUSA, 0, reinterpret_cast<LPARAM>(statusAfter_));
}

}  // namespace frames

/*
 * Starts sequences without a file, keeps what their callbacks receive, and turns pixels back into
 * the number stamped on a frame. The stream callbacks copy each buffer into one process-wide log
 * under its lock, and the test takes copies out while the capture may still be running. Reading a
 * stamp goes through a function giving the luma at a point, so stream frames of either layout and
 * window pixels share one decoder. A test clears the log and sets its hook before it starts a
 * stream.
 */
#include "tests/virtualcard/capture/StreamHarness.h"

namespace captest {

namespace {

// The 28 cells are white, black, 24 number bits, parity and black, each a fortieth of the
// picture's width.
constexpr int stampCellsAcross = 40, stampBits = 24, stampCells = 28;
constexpr int whiteAbove = 128;

// The weights add up to 256, so full white stays 255 after the shift.
int rgbLuma(uint8_t red, uint8_t green, uint8_t blue) { return (77 * red + 150 * green + 29 * blue) >> 8; }

bool isDib(const FrameLayout& layout) { return layout.compression == BI_RGB; }

}  // namespace

void StreamLog::clear() {
  std::lock_guard<std::mutex> hold(lock_);
  frames_.clear();
  sound_.clear();
  afterFrame = nullptr;
  keepBytes = true;
}

void StreamLog::addFrame(const VIDEOHDR& h) {
  std::lock_guard<std::mutex> hold(lock_);
  StreamFrame frame{{}, h.dwTimeCaptured, h.dwBytesUsed, h.dwBufferLength, h.dwFlags, GetCurrentThreadId(), GetTickCount()};
  if (keepBytes) frame.bytes.assign(h.lpData, h.lpData + h.dwBytesUsed);
  frames_.push_back(std::move(frame));
}

void StreamLog::addSound(const WAVEHDR& h) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto* data = reinterpret_cast<const uint8_t*>(h.lpData);
  sound_.push_back({h.dwBytesRecorded, h.dwBufferLength, h.dwFlags, GetCurrentThreadId(),
                    std::vector<uint8_t>(data, data + h.dwBytesRecorded)});
}

size_t StreamLog::frameCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return frames_.size();
}

std::vector<StreamFrame> StreamLog::frames() const {
  std::lock_guard<std::mutex> hold(lock_);
  return frames_;
}

std::vector<SoundBlock> StreamLog::sound() const {
  std::lock_guard<std::mutex> hold(lock_);
  return sound_;
}

StreamLog& streamLog() {
  static StreamLog log;
  return log;
}

LRESULT CALLBACK logVideoStream(HWND window, LPVIDEOHDR header) {
  StreamLog& log = streamLog();
  log.addFrame(*header);
  // Runs after addFrame has released the lock: the hook may stop the sequence, and a status
  // callback that then asks for the frame count would otherwise deadlock.
  if (log.afterFrame) log.afterFrame(window, log.frameCount());
  return TRUE;
}

LRESULT CALLBACK logWaveStream(HWND, LPWAVEHDR header) {
  streamLog().addSound(*header);
  return TRUE;
}

FrameLayout layoutOf(const BITMAPINFOHEADER& h) {
  return {h.biCompression, h.biBitCount, h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight};
}

BITMAPINFOHEADER headerFor(uint32_t compression, uint16_t bits, int width, int height) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = compression;
  return h;
}

BITMAPINFOHEADER currentFormat(const CaptureHost& host) {
  BITMAPINFOHEADER h{};
  host.send(WM_CAP_GET_VIDEOFORMAT, sizeof h, &h);
  return h;
}

PixelBytes pixelBytes(const uint8_t* frame, const FrameLayout& layout, int x, int y) {
  if (isDib(layout)) {
    int bytesPerPixel = layout.bits / 8;
    // Rows are padded to 4 bytes: 162 pixels of 24 bits take 486 bytes and a stride of 488.
    int stride = (layout.width * layout.bits + 31) / 32 * 4;
    const uint8_t* p = frame + static_cast<size_t>(layout.height - 1 - y) * stride + x * bytesPerPixel;  // bottom-up
    return {p[0], p[1], p[2]};
  }
  // Two pixels share 4 bytes, so x = 5 uses the pair at 4 and takes its second luma, byte 2 in
  // YUY2 and byte 3 in UYVY.
  const uint8_t* pair = frame + (static_cast<size_t>(y) * layout.width + (x & ~1)) * 2;  // top-down
  bool uyvy = layout.compression == fourccUyvy;
  uint8_t luma = uyvy ? pair[1 + 2 * (x & 1)] : pair[2 * (x & 1)];
  return uyvy ? PixelBytes{luma, pair[0], pair[2]} : PixelBytes{luma, pair[1], pair[3]};
}

int lumaAt(const uint8_t* frame, const FrameLayout& layout, int x, int y) {
  PixelBytes p = pixelBytes(frame, layout, x, y);
  return isDib(layout) ? rgbLuma(p.c, p.b, p.a) : p.a;
}

long readStamp(const std::function<int(int x, int y)>& luma, int left, int top, int width, int height) {
  bool white[stampCells];
  for (int cell = 0; cell < stampCells; ++cell) {
    int sum = 0, n = 0;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // Nine points in the middle half of the cell keep clear of edges blurred by scaling: at
        // width 160, cell 2 spans 8 to 11 and is read at 9, 10 and 11.
        int x = left + width * (4 * cell + 1 + i) / (4 * stampCellsAcross);
        int y = top + height * (44 + 1 + j) / 64;  // the middle half of the band from 44/64 to 48/64
        sum += luma(x, y);
        ++n;
      }
    }
    white[cell] = sum / n > whiteAbove;
  }
  if (!white[0] || white[1] || white[stampCells - 1]) return -1;
  long number = 0;
  int ones = 0;
  // Highest bit first. The parity cell is white when the count of ones is odd: 5 has two ones and
  // needs black, 1 needs white.
  for (int bit = 0; bit < stampBits; ++bit) {
    number = number * 2 + white[2 + bit];
    ones += white[2 + bit];
  }
  return ones % 2 == white[2 + stampBits] ? number : -1;
}

long stampOfFrame(const uint8_t* frame, const FrameLayout& layout) {
  return readStamp([&](int x, int y) { return lumaAt(frame, layout, x, y); }, 0, 0, layout.width, layout.height);
}

long stampOfPixels(const Pixels& pixels) {
  return readStamp(
      [&](int x, int y) {
        uint32_t p = pixels.at(x, y);
        return rgbLuma(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
      },
      0, 0, pixels.width, pixels.height);
}

CAPTUREPARMS streamParms(bool yield, bool captureAudio) {
  CAPTUREPARMS p = programParms(captureAudio);
  p.fYield = yield;
  return p;
}

LRESULT startStream(const CaptureHost& host, const CAPTUREPARMS& parms) {
  // Callbacks and parameters go first because a running sequence refuses them. Without yield the
  // start returns only once the sequence is over, so something like the frame hook has to end it.
  host.send(WM_CAP_SET_CALLBACK_VIDEOSTREAM, 0, reinterpret_cast<LPARAM>(logVideoStream));
  host.send(WM_CAP_SET_CALLBACK_WAVESTREAM, 0, reinterpret_cast<LPARAM>(logWaveStream));
  host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);
  return host.send(WM_CAP_SEQUENCE_NOFILE);
}

}  // namespace captest

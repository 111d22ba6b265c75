// What the stream tests share: the stream callbacks logging what the driver hands over (from whichever
// thread it calls them), the frames' bytes read in each layout, and the frame stamp read back.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include <windows.h>
#include <vfw.h>

#include "tests/virtualcard/capture/CapDriverHarness.h"

namespace captest {

constexpr uint32_t fourccYuy2 = mmioFOURCC('Y', 'U', 'Y', '2');
constexpr uint32_t fourccUyvy = mmioFOURCC('U', 'Y', 'V', 'Y');
constexpr uint32_t fourccUndrawable = mmioFOURCC('V', 'C', 'X', 'X');
constexpr DWORD cardFrameMs = 40;

struct StreamFrame {
  std::vector<uint8_t> bytes;
  DWORD timeCaptured, bytesUsed, bufferLength, flags, thread;
  DWORD tick;  // GetTickCount when the callback had it
};

struct SoundBlock {
  DWORD bytesRecorded, bufferLength, flags, thread;
  std::vector<uint8_t> bytes;
};

// The callbacks' log: written by the driver's threads, read by the test.
class StreamLog {
 public:
  void clear();
  void addFrame(const VIDEOHDR& header);
  void addSound(const WAVEHDR& header);
  size_t frameCount() const;
  std::vector<StreamFrame> frames() const;
  std::vector<SoundBlock> sound() const;
  // Set before a stream starts: called after each frame is logged, with the capture window and the count.
  std::function<void(HWND, size_t)> afterFrame;
  bool keepBytes = true;  // set before a stream starts

 private:
  mutable std::mutex lock_;
  std::vector<StreamFrame> frames_;
  std::vector<SoundBlock> sound_;
};

StreamLog& streamLog();
LRESULT CALLBACK logVideoStream(HWND window, LPVIDEOHDR header);
LRESULT CALLBACK logWaveStream(HWND window, LPWAVEHDR header);

// A frame's layout as WM_CAP_GET_VIDEOFORMAT gives it.
struct FrameLayout {
  uint32_t compression;  // BI_RGB or a FOURCC
  uint16_t bits;
  int width, height;
};
FrameLayout layoutOf(const BITMAPINFOHEADER& header);
BITMAPINFOHEADER headerFor(uint32_t compression, uint16_t bits, int width, int height);
BITMAPINFOHEADER currentFormat(const CaptureHost& host);

// A pixel of a frame (x, y from the top left) as the bytes its layout keeps: blue, green, red for the DIBs,
// Y, U, V (U and V those of its pair) for the YUV layouts.
struct PixelBytes {
  uint8_t a, b, c;
};
PixelBytes pixelBytes(const uint8_t* frame, const FrameLayout& layout, int x, int y);
int lumaAt(const uint8_t* frame, const FrameLayout& layout, int x, int y);

// The stamp's number (FrameStamp.h's layout) read from luma values in the picture at the box, or -1.
long readStamp(const std::function<int(int x, int y)>& luma, int left, int top, int width, int height);
long stampOfFrame(const uint8_t* frame, const FrameLayout& layout);
long stampOfPixels(const Pixels& pixels);

// A stream without a file, set up as the program sets it up: video and wave callbacks, parameters, start.
CAPTUREPARMS streamParms(bool yield, bool captureAudio);
LRESULT startStream(const CaptureHost& host, const CAPTUREPARMS& parms);

}  // namespace captest

// Records one file through the virtual capture driver as the program does, for check_recordings.py:
//   capdriver_record <file> <width>x<height> <samples per second> <bits> <channels, 0 for no sound>
//                    <milliseconds> <compressor index>
// Prints "elapsed_ms=<from the start to the stop> progress=<status texts> errors=<error callbacks>".
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/virtualcard/capture/CapDriverHarness.h"

using namespace captest;

namespace {

constexpr int argumentCount = 8;
constexpr int32_t station = 1;
constexpr uint32_t toneHz = 1000;

// Counted on the driver's capture thread (the program's fYield), read on the main thread.
std::atomic<int> progress{0}, errors{0};
std::atomic<bool> ended{false};

LRESULT CALLBACK onStatus(HWND, int id, LPCSTR) {
  if (id == IDS_CAP_END) ended = true;
  else if (id != IDS_CAP_BEGIN) ++progress;
  return TRUE;
}

LRESULT CALLBACK onError(HWND, int id, LPCSTR text) {
  ++errors;
  std::fprintf(stderr, "error %d: %s\n", id, text);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != argumentCount) {
    std::fprintf(stderr, "usage: capdriver_record file WxH rate bits channels milliseconds compressor\n");
    return 2;
  }
  std::string file = argv[1];
  ScopedConfig config({{"FORMAT", argv[2]}});
  DWORD rate = std::strtoul(argv[3], nullptr, 10);
  WORD bits = static_cast<WORD>(std::atoi(argv[4]));
  WORD channels = static_cast<WORD>(std::atoi(argv[5]));
  DWORD milliseconds = std::strtoul(argv[6], nullptr, 10);
  int compressor = std::atoi(argv[7]);

  FakeCard card;
  card.show(stationPicture(station, "Two", toneHz));
  CaptureHost host;
  host.connect();
  host.send(WM_CAP_SET_OVERLAY, 1);
  host.send(WM_CAP_SET_CALLBACK_STATUS, 0, reinterpret_cast<LPARAM>(onStatus));
  host.send(WM_CAP_SET_CALLBACK_ERROR, 0, reinterpret_cast<LPARAM>(onError));
  if (compressor > 0) {
    Answer answer{"Video Compression"};
    answer.selection = compressor;
    if (!openAnswered(host, WM_CAP_DLG_VIDEOCOMPRESSION, answer) || !answer.found) return 3;
  }
  WAVEFORMATEX audio = pcmFormat(rate, bits, channels ? channels : 1);
  host.send(WM_CAP_SET_AUDIOFORMAT, sizeof audio, &audio);
  host.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, file.c_str());
  host.send(WM_CAP_FILE_ALLOCATE, 0, LPARAM{0x100000});
  CAPTUREPARMS parms = programParms(channels != 0);
  host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);

  // Timed from before the start, which opens the file and takes the first frame before it returns.
  DWORD start = timeGetTime();
  if (!host.send(WM_CAP_SEQUENCE)) return 4;
  pumpUntil([&] { return timeGetTime() - start >= milliseconds; }, milliseconds + 1000);
  DWORD elapsed = timeGetTime() - start;
  host.send(WM_CAP_STOP);
  std::printf("elapsed_ms=%lu progress=%d errors=%d\n", static_cast<unsigned long>(elapsed), progress.load(),
              errors.load());
  return ended && errors == 0 ? 0 : 5;
}

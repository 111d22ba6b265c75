// What a stream without a file costs the virtual capture driver, each figure beside a plain baseline
// measured in the same run: 768x576 YUY2 at 25 fps with 48 kHz 16-bit stereo sound to callbacks that copy
// each frame once (frames dropped, CPU seconds per second of video against copying the same bytes at the
// same pace), and the fast clock's pace (frames a real second against the 8 x 25 asked, and the share
// dropped) at 768x576 and 320x240, for long recordings in short tests.
//   capdriver_stream_bench [seconds of each run]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/virtualcard/capture/StreamHarness.h"

using namespace captest;

namespace {

constexpr DWORD framePeriodMs = 40;
constexpr int fastClock = 8;

double cpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](FILETIME t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7; };
  return seconds(kernel) + seconds(user);
}

// The program's share of the work: one copy of each frame out of the driver's buffer.
std::vector<uint8_t> copied;

LRESULT CALLBACK copyFrame(HWND, LPVIDEOHDR header) {
  copied.resize(header->dwBytesUsed);
  std::memcpy(copied.data(), header->lpData, header->dwBytesUsed);
  return TRUE;
}

LRESULT CALLBACK takeSound(HWND, LPWAVEHDR) { return TRUE; }

struct Run {
  CAPSTATUS status;
  double cpu, realSeconds;
};

Run stream(int width, int height, DWORD milliseconds) {
  FakeCard card;
  card.show(stationPicture(1, "Bench", 1000));
  CaptureHost host(width / 2, height / 2);
  host.connect();
  BITMAPINFOHEADER format = headerFor(fourccYuy2, 16, width, height);
  host.send(WM_CAP_SET_VIDEOFORMAT, sizeof format, &format);
  WAVEFORMATEX audio = pcmFormat(48000, 16, 2);
  host.send(WM_CAP_SET_AUDIOFORMAT, sizeof audio, &audio);
  host.send(WM_CAP_SET_CALLBACK_VIDEOSTREAM, 0, reinterpret_cast<LPARAM>(copyFrame));
  host.send(WM_CAP_SET_CALLBACK_WAVESTREAM, 0, reinterpret_cast<LPARAM>(takeSound));
  CAPTUREPARMS parms = streamParms(true, true);
  host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);
  double cpu = cpuSeconds();
  DWORD start = GetTickCount();
  host.send(WM_CAP_SEQUENCE_NOFILE);
  pumpUntil([&] { return GetTickCount() - start >= milliseconds; }, milliseconds + 1000);
  host.send(WM_CAP_STOP);
  Run run{};
  host.send(WM_CAP_GET_STATUS, sizeof run.status, &run.status);
  run.cpu = cpuSeconds() - cpu;
  run.realSeconds = (GetTickCount() - start) / 1000.0;
  return run;
}

// The same copies, paced at the same frame rate, with nothing else.
double plainCopyCpu(DWORD frames, size_t frameBytes) {
  std::vector<uint8_t> source(frameBytes, 0x55), target(frameBytes);
  double cpu = cpuSeconds();
  DWORD start = GetTickCount();
  for (DWORD k = 0; k < frames; ++k) {
    DWORD due = start + k * framePeriodMs, now = GetTickCount();
    if (due > now) Sleep(due - now);
    std::memcpy(target.data(), source.data(), frameBytes);
  }
  return cpuSeconds() - cpu;
}

}  // namespace

int main(int argc, char** argv) {
  DWORD seconds = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10;
  DWORD milliseconds = seconds * 1000;

  Run r = stream(768, 576, milliseconds);
  double video = (r.status.dwCurrentVideoFrame + r.status.dwCurrentVideoFramesDropped) * framePeriodMs / 1000.0;
  double plain = plainCopyCpu(r.status.dwCurrentVideoFrame, 768 * 576 * 2);
  std::printf("stream 768x576 YUY2 at 25 fps with 48000 Hz 16-bit stereo for %lu s: %lu frames, %lu dropped\n",
              static_cast<unsigned long>(seconds), static_cast<unsigned long>(r.status.dwCurrentVideoFrame),
              static_cast<unsigned long>(r.status.dwCurrentVideoFramesDropped));
  std::printf("  CPU %.3f s per second of video; the copies alone at the same pace %.3f; ratio %.2f\n", r.cpu / video,
              plain / video, plain > 0 ? r.cpu / plain : 0.0);

  std::string clock = std::to_string(fastClock);
  ScopedConfig config({{"CLOCK", clock}});
  for (auto size : {std::make_pair(768, 576), std::make_pair(320, 240)}) {
    Run fast = stream(size.first, size.second, milliseconds);
    DWORD taken = fast.status.dwCurrentVideoFrame, dropped = fast.status.dwCurrentVideoFramesDropped;
    std::printf("fast clock x%d, %dx%d YUY2 with sound: %.1f frames a real second of %d asked, %.1f %% dropped, "
                "CPU %.2f of one core\n",
                fastClock, size.first, size.second, taken / fast.realSeconds, fastClock * 25,
                taken + dropped ? 100.0 * dropped / (taken + dropped) : 0.0, fast.cpu / fast.realSeconds);
  }
  return 0;
}

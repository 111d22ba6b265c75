// What the virtual capture driver costs, each figure beside a plain baseline measured in the same run:
// a 10 s recording at 768x576, 25 fps, 44100 Hz 16-bit stereo (frames dropped, CPU seconds per second of
// video against writing the same bytes with WriteFile, bytes written per second against the format's data
// rate), and a 25 fps preview at 768x576 (CPU share against drawing a fixed frame at the same rate).
//   capdriver_bench [seconds of recording]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/virtualcard/capture/CapDriverHarness.h"

using namespace captest;

namespace {

constexpr int width = 768, height = 576;
constexpr DWORD framePeriodMs = 40;
constexpr DWORD previewMs = 5000;
constexpr UINT_PTR baselineTimer = 77;

double cpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](FILETIME t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7; };
  return seconds(kernel) + seconds(user);
}

uint64_t sizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

struct Recorded {
  DWORD frames, dropped;
  double cpu, seconds;
  uint64_t bytes;
};

Recorded record(const CaptureHost& host, const std::string& path, DWORD milliseconds) {
  WAVEFORMATEX audio = pcmFormat(44100, 16, 2);
  host.send(WM_CAP_SET_AUDIOFORMAT, sizeof audio, &audio);
  host.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, path.c_str());
  CAPTUREPARMS parms = programParms(true);
  host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);
  double cpu = cpuSeconds();
  host.send(WM_CAP_SEQUENCE);
  DWORD start = GetTickCount();
  pumpUntil([&] { return GetTickCount() - start >= milliseconds; }, milliseconds + 1000);
  CAPSTATUS status{};
  host.send(WM_CAP_GET_STATUS, sizeof status, &status);
  host.send(WM_CAP_STOP);
  Recorded r{status.dwCurrentVideoFrame, status.dwCurrentVideoFramesDropped, cpuSeconds() - cpu, 0, sizeOf(path)};
  r.seconds = (r.frames + r.dropped) * framePeriodMs / 1000.0;
  DeleteFileA(path.c_str());
  return r;
}

// The same bytes written as plainly as possible, paced at the same frame rate.
double plainWriteCpu(const std::string& path, DWORD frames, size_t frameBytes, size_t audioBytes) {
  std::vector<char> frame(frameBytes, 0x55), sound(audioBytes, 0);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  double cpu = cpuSeconds();
  DWORD start = GetTickCount(), written = 0;
  for (DWORD k = 0; k < frames; ++k) {
    DWORD due = start + k * framePeriodMs, now = GetTickCount();
    if (due > now) Sleep(due - now);
    WriteFile(file, frame.data(), static_cast<DWORD>(frame.size()), &written, nullptr);
    WriteFile(file, sound.data(), static_cast<DWORD>(sound.size()), &written, nullptr);
  }
  CloseHandle(file);
  cpu = cpuSeconds() - cpu;
  DeleteFileA(path.c_str());
  return cpu;
}

double previewCpuShare(const CaptureHost& host) {
  host.send(WM_CAP_SET_PREVIEWRATE, framePeriodMs);
  host.send(WM_CAP_SET_PREVIEW, 1);
  double cpu = cpuSeconds();
  pumpFor(previewMs);
  cpu = cpuSeconds() - cpu;
  host.send(WM_CAP_SET_PREVIEW, 0);
  return cpu / (previewMs / 1000.0);
}

struct FixedFrame {
  HWND window;
  BITMAPINFO info;
  std::vector<uint8_t> bits;
};
FixedFrame* fixedFrame = nullptr;

void CALLBACK drawFixedFrame(HWND, UINT, UINT_PTR, DWORD) {
  HDC dc = GetDC(fixedFrame->window);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, fixedFrame->bits.data(), &fixedFrame->info,
                DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(fixedFrame->window, dc);
}

double baselinePreviewCpuShare(HWND window) {
  FixedFrame frame{window, {}, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 0x80)};
  frame.info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  fixedFrame = &frame;
  UINT_PTR timer = SetTimer(nullptr, baselineTimer, framePeriodMs, drawFixedFrame);
  double cpu = cpuSeconds();
  pumpFor(previewMs);
  cpu = cpuSeconds() - cpu;
  KillTimer(nullptr, timer);
  fixedFrame = nullptr;
  return cpu / (previewMs / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  DWORD seconds = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10;
  ScopedConfig config({{"FORMAT", "768x576"}});
  FakeCard card;
  card.show(stationPicture(1, "Bench", 1000));
  CaptureHost host(width, height);
  host.connect();

  const size_t frameBytes = static_cast<size_t>(width) * height * 3, audioPerFrame = 176400 / 25;
  const double formatRate = (frameBytes + audioPerFrame) * 25.0;
  std::string path = exeFolder() + "\\bench-recording.avi";
  Recorded r = record(host, path, seconds * 1000);
  double plainCpu = plainWriteCpu(exeFolder() + "\\bench-plain.bin", r.frames, frameBytes, audioPerFrame);
  double rate = r.bytes / r.seconds;
  std::printf("recording %dx%d at 25 fps with 44100 Hz 16-bit stereo for %lu s: %lu frames, %lu dropped\n", width,
              height, static_cast<unsigned long>(seconds), static_cast<unsigned long>(r.frames),
              static_cast<unsigned long>(r.dropped));
  std::printf("  CPU %.3f s per second of video; plain WriteFile of the same bytes %.3f; ratio %.2f\n",
              r.cpu / r.seconds, plainCpu / r.seconds, plainCpu > 0 ? r.cpu / plainCpu : 0.0);
  std::printf("  written %.2f MB/s; the format's data rate %.2f MB/s; ratio %.3f\n", rate / 1e6, formatRate / 1e6,
              rate / formatRate);

  double preview = previewCpuShare(host);
  double baseline = baselinePreviewCpuShare(host.capture());
  std::printf("preview %dx%d at 25 fps: CPU %.3f of one core; a fixed frame drawn at 25 fps %.3f; ratio %.2f\n",
              width, height, preview, baseline, baseline > 0 ? preview / baseline : 0.0);
  return 0;
}

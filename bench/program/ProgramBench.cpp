// Zelo as a user meets it, timed from beside it under Wine with the virtual card: the start to the first
// picture, a channel key to the new picture, the processor time while idle with the clock on, and the
// working set after an hour's worth of resizes and channel switches. Every figure is printed against a
// baseline measured in the same run. Started by bench/program_bench.py in a folder holding Zelo.exe, the
// virtual card and a Zelo.ini with the channels (see bench/README.md); it is not a test.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/program/BaselineWindow.h"
#include "bench/program/GdiTrace.h"
#include "bench/program/ScreenWatch.h"
#include "bench/program/WatchedProcess.h"

namespace {

using bench::Colour;
using bench::WatchedProcess;

constexpr char zeloCommand[] = "Zelo.exe";
constexpr char zeloClass[] = "Zelo 2.11";
constexpr char baselineClass[] = "Zelo bench baseline";
constexpr char panelTitle[] = " Zelo Control Panel";
constexpr char figuresFile[] = "program-bench.txt";
constexpr char wineLog[] = "wine.log";  // the run folder's log, where the traced program writes
constexpr WPARAM miscPage = 3;
constexpr WPARAM showTimeBox = 1054;
constexpr double prescribedWaitMilliseconds = 50;
// On the test card's plain background, inside both programs' windows at the screen's corner, below the
// band of the on-screen texts.
constexpr POINT watchPoint = {10, 120};
// The stored channel 1 is "Valley One", the virtual card's first station, whose test card has a red
// background (200, 40, 40 before the decoder's levels): nothing else that may cross the point on the way
// to the picture (black, the desktop, the panel's greys, snow) is red.
constexpr int stationRedMargin = 64;
constexpr Colour baselineWindowColour = {GetRValue(bench::baselineColour), GetGValue(bench::baselineColour),
                                         GetBValue(bench::baselineColour)};
constexpr int colourTolerance = 24;
constexpr int levelTolerance = 2;
constexpr int levelPresses = 8;
constexpr DWORD windowTimeout = 30000;
constexpr double pictureTimeout = 5000;
constexpr DWORD settleMilliseconds = 300;
constexpr DWORD startSettleMilliseconds = 2000;
constexpr int startRuns = 3;
constexpr double bytesPerMegabyte = 1024.0 * 1024.0;
constexpr int samplesPerHour = 6;

// Scan codes of the keys posted, as a keyboard gives them (the arrow and page keys are extended keys).
constexpr UINT scanUp = 0x48, scanPageDown = 0x51, scanPageUp = 0x49;
constexpr LPARAM extendedKey = 1 << 24;

struct Options {
  int cycles = 3600;       // one resize and one channel switch a second for an hour
  int switches = 20;       // timed channel switches
  int idleSeconds = 10;    // each idle measurement
  bool startOnly = false;  // the start figure alone
};

struct Size {
  int width, height;
};
constexpr Size resizeSteps[] = {{400, 300}, {480, 360}, {360, 270}, {320, 240}};

FILE* figures = nullptr;

void say(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vprintf(format, arguments);
  va_end(arguments);
  if (figures) {
    va_start(arguments, format);
    vfprintf(figures, format, arguments);
    va_end(arguments);
    fflush(figures);
  }
  fflush(stdout);
}

// The driver passes its choices in the environment, since the desktop's starter passes no arguments.
int optionFromEnvironment(const char* name, int fallback) {
  const char* text = getenv(name);
  return text && atoi(text) > 0 ? atoi(text) : fallback;
}

Options readOptions() {
  Options options;
  options.cycles = optionFromEnvironment("ZELO_BENCH_CYCLES", options.cycles);
  options.switches = optionFromEnvironment("ZELO_BENCH_SWITCHES", options.switches);
  options.idleSeconds = optionFromEnvironment("ZELO_BENCH_IDLE_SECONDS", options.idleSeconds);
  options.startOnly = optionFromEnvironment("ZELO_BENCH_START_ONLY", 0) != 0;
  return options;
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double ratio(double value, double baseline) { return baseline > 0 ? value / baseline : 0; }

LPARAM keyDown(UINT scan) { return 1 | static_cast<LPARAM>(scan) << 16 | extendedKey; }
LPARAM keyUp(UINT scan) { return keyDown(scan) | static_cast<LPARAM>(3) << 30; }

void postKey(HWND window, WPARAM key, UINT scan) {
  PostMessageA(window, WM_KEYDOWN, key, keyDown(scan));
  PostMessageA(window, WM_KEYUP, key, keyUp(scan));
}

// The milliseconds from the process's creation to the colour the program shows at the watch point.
double startToPicture(const char* command, const char* windowClass, const Colour& shownColour) {
  const double start = bench::nowMilliseconds();
  WatchedProcess program(command);
  HWND window = program.waitForWindow(windowClass, windowTimeout);
  const double shown = bench::waitForColour(watchPoint, shownColour, colourTolerance, pictureTimeout);
  if (window) PostMessageA(window, WM_CLOSE, 0, 0);
  program.waitForExit(windowTimeout);
  return window && shown > 0 ? shown - start : -1;
}

// The station's own colour at the watch point, as the picture settles to it with the decoder's levels.
Colour settledPicture() {
  WatchedProcess program(zeloCommand);
  HWND window = program.waitForWindow(zeloClass, windowTimeout);
  Sleep(startSettleMilliseconds);
  const Colour seen = bench::screenPixel(watchPoint);
  if (window) PostMessageA(window, WM_CLOSE, 0, 0);
  program.waitForExit(windowTimeout);
  return seen;
}

bool isStationRed(const Colour& c) {
  return c.red > c.green + stationRedMargin && c.red > c.blue + stationRedMargin;
}

std::string baselineCommand() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  return std::string("\"") + self + "\" --window";
}

// Up arrow to the next station's picture, count times.
std::vector<double> channelSwitchTimes(HWND main, int count) {
  std::vector<double> times;
  for (int i = 0; i < count; ++i) {
    const Colour before = bench::screenPixel(watchPoint);
    const double start = bench::nowMilliseconds();
    postKey(main, VK_UP, scanUp);
    const double shown = bench::waitForOtherColour(watchPoint, &before, 1, colourTolerance, pictureTimeout);
    if (shown > 0) times.push_back(shown - start);
    Sleep(settleMilliseconds);
  }
  return times;
}

// A few steps of brightness, down and up in turn, to the first change of the picture: the way of a key
// to the picture without tuning.
std::vector<double> levelKeyTimes(HWND main, int count) {
  std::vector<double> times;
  for (int i = 0; i < count; ++i) {
    const Colour before = bench::screenPixel(watchPoint);
    const double start = bench::nowMilliseconds();
    for (int press = 0; press < levelPresses; ++press)
      i % 2 ? postKey(main, VK_PRIOR, scanPageUp) : postKey(main, VK_NEXT, scanPageDown);
    const double shown = bench::waitForOtherColour(watchPoint, &before, 1, levelTolerance, pictureTimeout);
    if (shown > 0) times.push_back(shown - start);
    Sleep(settleMilliseconds);
  }
  return times;
}

// Processor time over the interval as a share of one core, in per cent.
double idleShare(const WatchedProcess& zelo, int seconds) {
  const double used = zelo.processorMilliseconds();
  const double start = bench::nowMilliseconds();
  Sleep(static_cast<DWORD>(seconds) * 1000);
  return 100.0 * (zelo.processorMilliseconds() - used) / (bench::nowMilliseconds() - start);
}

void toggleClock() {
  HWND panel = FindWindowA(nullptr, panelTitle);
  HWND misc = reinterpret_cast<HWND>(SendMessageA(panel, PSM_INDEXTOHWND, miscPage, 0));
  SendMessageA(misc, WM_COMMAND, showTimeBox, 0);
}

// One resize and one channel switch, carried out by the program before the call returns.
void resizeAndSwitch(HWND main, int cycle) {
  const Size& size = resizeSteps[cycle % (sizeof resizeSteps / sizeof resizeSteps[0])];
  SetWindowPos(main, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageA(main, WM_KEYDOWN, VK_UP, keyDown(scanUp));
  SendMessageA(main, WM_KEYUP, VK_UP, keyUp(scanUp));
}

void reportStart() {
  std::vector<double> zelo, bare;
  const std::string baseline = baselineCommand();
  const Colour stationColour = settledPicture();
  say("%-30s %3d, %3d, %3d at %ld, %ld%s\n", "the station's picture", stationColour.red, stationColour.green,
      stationColour.blue, watchPoint.x, watchPoint.y, isStationRed(stationColour) ? "" : "   NOT the station's red");
  for (int run = 0; run < startRuns; ++run) {
    bare.push_back(startToPicture(baseline.c_str(), baselineClass, baselineWindowColour));
    zelo.push_back(startToPicture(zeloCommand, zeloClass, stationColour));
  }
  say("%-30s %8.0f ms    baseline %8.0f ms  (a bare Win32 window)   ratio %6.2f   (target 2.50)\n",
      "start to first picture", median(zelo), median(bare), ratio(median(zelo), median(bare)));
}

void reportSwitches(HWND main, const Options& options) {
  std::vector<double> switches = channelSwitchTimes(main, options.switches);
  std::vector<double> levels = levelKeyTimes(main, options.switches);
  const double longest = switches.empty() ? -1 : *std::max_element(switches.begin(), switches.end());
  say("%-30s %8.1f ms    baseline %8.0f ms  (the prescribed tuning wait)   ratio %6.2f   (max %.1f ms, %zu of %d)\n",
      "channel key to new picture", median(switches), prescribedWaitMilliseconds,
      ratio(median(switches), prescribedWaitMilliseconds), longest, switches.size(), options.switches);
  say("%-30s %8.1f ms    baseline %8.1f ms  (a brightness key to the picture)   ratio %6.2f\n",
      "channel key to new picture", median(switches), median(levels), ratio(median(switches), median(levels)));
}

void reportIdle(const WatchedProcess& zelo, const Options& options) {
  const double clockOn = idleShare(zelo, options.idleSeconds);
  toggleClock();
  Sleep(settleMilliseconds);
  const double clockOff = idleShare(zelo, options.idleSeconds);
  say("%-30s %8.2f %% of a core   baseline %6.2f %%  (idle, clock off)   ratio %6.2f\n", "idle with the clock on",
      clockOn, clockOff, ratio(clockOn, clockOff));
}

void reportWorkingSet(const WatchedProcess& zelo, HWND main, const Options& options) {
  const int warmUp = std::max(10, options.cycles / 10);
  for (int cycle = 0; cycle < warmUp; ++cycle) resizeAndSwitch(main, cycle);
  const uint64_t baseline = zelo.workingSetBytes();
  const int gdiBefore = bench::liveGdiObjects(wineLog);
  say("%-30s %8.1f MB and %d GDI objects after %d warm-up cycles of one resize and one channel switch\n",
      "working set", baseline / bytesPerMegabyte, gdiBefore, warmUp);
  const int sampleEvery = std::max(1, options.cycles / samplesPerHour);
  for (int cycle = 1; cycle <= options.cycles; ++cycle) {
    resizeAndSwitch(main, cycle);
    if (cycle % sampleEvery != 0 && cycle != options.cycles) continue;
    const uint64_t bytes = zelo.workingSetBytes();
    const int gdi = bench::liveGdiObjects(wineLog);
    say("%-30s %8.1f MB after %5d more   ratio %6.3f   GDI objects %5d   ratio %6.3f\n", "", bytes / bytesPerMegabyte,
        cycle, ratio(static_cast<double>(bytes), static_cast<double>(baseline)), gdi, ratio(gdi, gdiBefore));
  }
}

// Zelo started for one part of the run and closed after it.
template <typename Part>
bool withZelo(const char* variable, Part part) {
  WatchedProcess zelo(zeloCommand, variable);
  HWND main = zelo.waitForWindow(zeloClass, windowTimeout);
  if (!main) {
    say("Zelo.exe did not open its window\n");
    return false;
  }
  Sleep(startSettleMilliseconds);
  part(zelo, main);
  PostMessageA(main, WM_CLOSE, 0, 0);
  zelo.waitForExit(windowTimeout);
  return true;
}

int runBenchmark(const Options& options) {
  figures = fopen(figuresFile, "w");
  say("Zelo under Wine with the virtual card; each figure against a baseline measured in this run\n");
  reportStart();
  if (options.startOnly) {
    if (figures) fclose(figures);
    return 0;
  }
  const bool ran = withZelo(nullptr, [&](const WatchedProcess& zelo, HWND main) {
    reportSwitches(main, options);
    reportIdle(zelo, options);
  }) && withZelo(bench::gdiTraceVariable, [&](const WatchedProcess& zelo, HWND main) {
    // A run of its own with the handle trace on, so the trace costs the timings above nothing.
    reportWorkingSet(zelo, main, options);
  });
  if (figures) fclose(figures);
  return ran ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && !strcmp(argv[1], "--window")) return bench::runBaselineWindow(GetModuleHandleA(nullptr));
  return runBenchmark(readOptions());
}

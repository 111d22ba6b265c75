#include "tests/virtualcard/capture/CapDriverHarness.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace captest {

namespace {
constexpr const char* hostClass = "CapDriverTestHost";
constexpr int captureId = 1;

void registerHostClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = hostClass;
  registered = RegisterClassA(&windowClass) != 0;
}
}  // namespace

VirtualCardPicture stationPicture(int32_t station, const char* name, uint32_t toneHz) {
  VirtualCardPicture p{};
  p.size = sizeof p;
  p.mapped = 1;
  p.input = muxTuner;
  p.contrast = neutralContrast;
  p.saturationU = neutralSaturationU;
  p.saturationV = neutralSaturationV;
  p.station = station;
  std::strncpy(p.stationName, name, sizeof p.stationName - 1);
  p.signal = 100;
  p.toneHz = toneHz;
  return p;
}

VirtualCardPicture snowPicture() {
  VirtualCardPicture p = stationPicture(-1, "", 0);
  p.signal = 0;
  return p;
}

VirtualCardPicture inputPicture(int32_t input) {
  VirtualCardPicture p = stationPicture(-1, "", 0);
  p.input = input;
  return p;
}

FakeCard::FakeCard() {
  library_ = LoadLibraryA("HWIODRV.DLL");
  if (library_)
    set_ = reinterpret_cast<decltype(&fakeSetPicture)>(reinterpret_cast<void*>(GetProcAddress(library_, "fakeSetPicture")));
}

void FakeCard::show(const VirtualCardPicture& picture, bool answering) {
  if (set_) set_(&picture, answering ? 1 : 0);
}

void FakeCard::unload() {
  if (library_) FreeLibrary(library_);
  library_ = nullptr;
  set_ = nullptr;
}

ScopedConfig::ScopedConfig(std::initializer_list<std::pair<const char*, std::string>> entries) {
  for (const auto& entry : entries) {
    std::string key = std::string("ZELO_VC_CAPTURE_") + entry.first;
    keys_.push_back(key);
    _putenv((key + "=" + entry.second).c_str());
  }
}

ScopedConfig::~ScopedConfig() {
  for (const std::string& key : keys_) _putenv((key + "=").c_str());
}

// One top-level window for the whole run: Wine waits two seconds for the X server whenever a visible
// top-level window goes, which every test would pay. The capture windows inside it come and go.
HWND hostWindow(int width, int height) {
  static HWND top = nullptr;
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, WS_POPUP, FALSE);
  if (!top) {
    registerHostClass();
    top = CreateWindowExA(WS_EX_TOPMOST, hostClass, "capdriver test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                          frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  } else {
    SetWindowPos(top, HWND_TOPMOST, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOACTIVATE);
  }
  return top;
}

CaptureHost::CaptureHost(int width, int height) : top_(hostWindow(width, height)) {
  capture_ = capCreateCaptureWindowA("CapWnd", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, top_, captureId);
  if (capture_) MoveWindow(capture_, 0, 0, width, height, TRUE);
  pumpFor(20);
}

CaptureHost::~CaptureHost() {
  if (capture_) DestroyWindow(capture_);
  pumpFor(10);
}

void CaptureHost::connect() const { send(WM_CAP_DRIVER_CONNECT, 0, LPARAM{0}); }

namespace {

Pixels readBitmap(HDC source, HBITMAP bitmap, int width, int height) {
  Pixels pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  pixels.data.resize(static_cast<size_t>(width) * height);
  if (GetDIBits(source, bitmap, 0, static_cast<UINT>(height), pixels.data.data(), &info, DIB_RGB_COLORS) != height)
    return {};
  for (uint32_t& p : pixels.data) p &= 0x00FFFFFF;
  pixels.width = width;
  pixels.height = height;
  return pixels;
}

}  // namespace

Pixels readWindow(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  Pixels pixels = readBitmap(memory, bitmap, client.right, client.bottom);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return pixels;
}

Pixels readClipboardBitmap() {
  Pixels pixels;
  if (!OpenClipboard(nullptr)) return pixels;
  if (HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC screen = GetDC(nullptr);
    pixels = readBitmap(screen, bitmap, info.bmWidth, info.bmHeight);
    ReleaseDC(nullptr, screen);
  }
  CloseClipboard();
  return pixels;
}

uint32_t rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

uint32_t stationSample(const Pixels& pixels) { return pixels.at(pixels.width / 2, pixels.height * 7 / 16); }

std::string exeFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, n);
  return folder.substr(0, folder.find_last_of('\\'));
}

std::string freshPath(const char* name) {
  std::string path = exeFolder() + "\\" + name;
  DeleteFileA(path.c_str());
  return path;
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

namespace {

constexpr DWORD lookEveryMs = 50;
constexpr int looks = 200;

struct DialogSearch {
  const char* title;  // null for any
  HWND found;
};

// Only this process's dialogs: other test programs on the same display open the same dialogs.
BOOL CALLBACK matchDialog(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<DialogSearch*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char name[64] = "", title[256] = "";
  GetClassNameA(window, name, sizeof name);
  GetWindowTextA(window, title, sizeof title);
  if (process != GetCurrentProcessId() || std::strcmp(name, "#32770") != 0) return TRUE;
  if (search->title && std::strcmp(title, search->title) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

HWND findOwnDialog(const char* title) {
  DialogSearch search{title, nullptr};
  EnumWindows(matchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void answerDialog(Answer& answer) {
  HWND dialog = nullptr;
  for (int i = 0; i < looks && !dialog; ++i) {
    dialog = findOwnDialog(answer.title);
    if (!dialog) Sleep(lookEveryMs);
  }
  if (!dialog) {
    if (HWND other = findOwnDialog(nullptr)) PostMessageA(other, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  answer.found = true;
  answer.ownerDisabled = !IsWindowEnabled(GetWindow(dialog, GW_OWNER));
  if (HWND combo = FindWindowExA(dialog, nullptr, "ComboBox", nullptr)) {
    answer.entries = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    char entry[256] = "";
    SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(entry));
    answer.firstEntry = entry;
    if (answer.selection >= 0) PostMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(answer.selection), 0);
  }
  char text[256];
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    GetWindowTextA(child, text, sizeof text);
    answer.text += std::string(text) + "|";
  }
  PostMessageA(dialog, WM_COMMAND, answer.command, 0);
}

}  // namespace

LRESULT openAnswered(const CaptureHost& host, UINT message, Answer& answer) {
  std::thread answering(answerDialog, std::ref(answer));
  LRESULT result = host.send(message);
  answering.join();
  return result;
}

CAPTUREPARMS programParms(bool captureAudio) {
  CAPTUREPARMS p{};
  p.dwRequestMicroSecPerFrame = 40000;
  p.wPercentDropForError = 10;
  p.fYield = TRUE;
  p.dwIndexSize = 324000;
  p.wNumVideoRequested = 16;
  p.fCaptureAudio = captureAudio;
  p.wNumAudioRequested = 10;
  p.vKeyAbort = 0xFB;
  p.wStepCaptureAverageFrames = 3;
  p.fDisableWriteCache = TRUE;
  p.AVStreamMaster = AVSTREAMMASTER_NONE;
  return p;
}

WAVEFORMATEX pcmFormat(DWORD samplesPerSecond, WORD bits, WORD channels) {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = channels;
  f.nSamplesPerSec = samplesPerSecond;
  f.wBitsPerSample = bits;
  f.nBlockAlign = static_cast<WORD>(bits / 8 * channels);
  f.nAvgBytesPerSec = f.nBlockAlign * samplesPerSecond;
  return f;
}

}  // namespace captest

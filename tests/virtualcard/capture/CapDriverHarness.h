// What the capture driver's tests share: the test double of the card, the driver's configuration through
// its environment variables, a window hosting a capture window, message pumping and pixel read-back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>
#include <vfw.h>

#include "tests/virtualcard/capture/FakeHwioDrv.h"
#include "tests/win32/support/MessagePump.h"

namespace captest {

// The decoder's levels at unit gain, as the chip's reset values are.
constexpr int32_t neutralContrast = 0xD8, neutralSaturationU = 0xFE, neutralSaturationV = 0xB4;
constexpr int32_t muxTuner = 2, muxExternal = 3;

VirtualCardPicture stationPicture(int32_t station, const char* name, uint32_t toneHz = 1000);
VirtualCardPicture snowPicture();
VirtualCardPicture inputPicture(int32_t input);

// The test double of HWIODRV.DLL, loaded into the process as the program loads the real one.
class FakeCard {
 public:
  FakeCard();
  ~FakeCard() { unload(); }
  void show(const VirtualCardPicture& picture, bool answering = true);
  void unload();

 private:
  HMODULE library_ = nullptr;
  decltype(&fakeSetPicture) set_ = nullptr;
};

// ZELO_VC_CAPTURE_<KEY> for the capture windows made while it lives.
class ScopedConfig {
 public:
  ScopedConfig(std::initializer_list<std::pair<const char*, std::string>> entries);
  ~ScopedConfig();

 private:
  std::vector<std::string> keys_;
};

// A visible top-level window at the top left of the screen with a capture window filling its client area.
class CaptureHost {
 public:
  explicit CaptureHost(int width = 320, int height = 240);
  ~CaptureHost();
  HWND capture() const { return capture_; }
  HWND top() const { return top_; }
  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageA(capture_, message, wParam, lParam);
  }
  template <typename Record>
  LRESULT send(UINT message, WPARAM wParam, Record* record) const {
    return send(message, wParam, reinterpret_cast<LPARAM>(record));
  }
  // Connects driver 0.
  void connect() const;

 private:
  HWND top_ = nullptr;
  HWND capture_ = nullptr;
};

// Pixels as 0x00RRGGBB, rows top-down.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> data;
  uint32_t at(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};
Pixels readWindow(HWND window);
// The CF_BITMAP on the clipboard, or no pixels.
Pixels readClipboardBitmap();
uint32_t rgb(uint8_t red, uint8_t green, uint8_t blue);
// Where every test card shows the station's colour: the band between the caption and the grey steps.
uint32_t stationSample(const Pixels& pixels);

std::string exeFolder();
// A fresh path in the test program's folder (the file is deleted first).
std::string freshPath(const char* name);
std::vector<std::string> readLines(const std::string& path);
bool contains(const std::vector<std::string>& lines, const std::string& line);

// Answers a driver dialog from another thread the way the program's codec dialog thread does: finds it
// by class "#32770" and title (among this process's windows), posts CB_SETCURSEL to its first combo box
// and then the command. A dialog that does not come up under that title is cancelled by class, so a
// failing test does not hang.
struct Answer {
  explicit Answer(const char* dialogTitle) : title(dialogTitle) {}
  const char* title;
  int selection = -1;  // none: no CB_SETCURSEL
  WPARAM command = IDOK;
  // What the answering thread saw.
  bool found = false;
  bool ownerDisabled = false;
  int entries = 0;
  std::string firstEntry, text;  // text: the controls' texts, each followed by "|"
};
// Sends message (a dialog message) to the capture window while another thread answers the dialog.
LRESULT openAnswered(const CaptureHost& host, UINT message, Answer& answer);

// The CAPTUREPARMS the program sends: background recording at 25 frames a second.
CAPTUREPARMS programParms(bool captureAudio);
WAVEFORMATEX pcmFormat(DWORD samplesPerSecond, WORD bits, WORD channels);

}  // namespace captest

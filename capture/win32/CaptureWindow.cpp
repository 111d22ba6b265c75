#include "capture/win32/CaptureWindow.h"

#include <cstddef>
#include <cstring>

#include "base/AppState.h"
#include "capture/CaptureGeometry.h"
#include "capture/CaptureParameters.h"
#include "res/resource.h"

#if !defined(_WIN64)
// The capture window reads these records by the sizes of the 32-bit interface.
static_assert(sizeof(CAPDRIVERCAPS) == 44, "CAPDRIVERCAPS of the 32-bit interface");
static_assert(sizeof(CAPSTATUS) == 76, "CAPSTATUS of the 32-bit interface");
static_assert(sizeof(CAPTUREPARMS) == 96, "CAPTUREPARMS of the 32-bit interface");
static_assert(sizeof(CAPTUREPARMS) == sizeof(capture::SequenceParameters), "the core's record is CAPTUREPARMS");
static_assert(offsetof(CAPTUREPARMS, fCaptureAudio) == offsetof(capture::SequenceParameters, fCaptureAudio) &&
                  offsetof(CAPTUREPARMS, AVStreamMaster) == offsetof(capture::SequenceParameters, AVStreamMaster),
              "the core's record keeps CAPTUREPARMS's order");
#endif

namespace {

constexpr WPARAM on = 1;
constexpr DWORD fullScreenStyle = WS_VISIBLE;

WAVEFORMATEX toWindows(const capture::WaveFormat& f) {
  WAVEFORMATEX w{};
  w.wFormatTag = f.wFormatTag;
  w.nChannels = f.nChannels;
  w.nSamplesPerSec = f.nSamplesPerSec;
  w.nAvgBytesPerSec = f.nAvgBytesPerSec;
  w.nBlockAlign = f.nBlockAlign;
  w.wBitsPerSample = f.wBitsPerSample;
  w.cbSize = f.cbSize;
  return w;
}

// The core's record has CAPTUREPARMS's fields in its order and widths, so it is copied whole; the size and
// offset checks at the top catch a record that no longer lines up.
CAPTUREPARMS toWindows(const capture::SequenceParameters& p) {
  CAPTUREPARMS w;
  std::memcpy(&w, &p, sizeof w);
  return w;
}

void resize(HWND window, int width, int height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

capture::Aspect currentAspect() { return capture::aspectFromSetting(app.aspect); }

}  // namespace

CaptureWindow::CaptureWindow(HWND mainWindow, HWND captureWindow, int driverIndex)
    : deviceIndex(driverIndex), mainWnd(mainWindow), capWnd(captureWindow) {
  connect(driverIndex);
  previewRate = capture::initialRate;
  frameRate = capture::initialRate;
  avSync = 0;
  captureAudio = 1;
}

CaptureWindow::~CaptureWindow() { send(WM_CAP_DRIVER_DISCONNECT, 0, 0); }

LRESULT CaptureWindow::send(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (!IsWindow(capWnd)) return 0;
  return SendMessageA(capWnd, message, wParam, lParam);
}

void CaptureWindow::connect(int driverIndex) {
  send(WM_CAP_DRIVER_DISCONNECT, 0, 0);
  driverConnected = send(WM_CAP_DRIVER_CONNECT, static_cast<WPARAM>(driverIndex), 0) != 0;
  send(WM_CAP_DRIVER_GET_CAPS, sizeof driverCaps, reinterpret_cast<LPARAM>(&driverCaps));
  if (driverCaps.fHasOverlay && driverPictureShown_) send(WM_CAP_SET_OVERLAY, on, 0);
}

void CaptureWindow::disconnect() {
  send(WM_CAP_DRIVER_DISCONNECT, 0, 0);
  driverConnected = false;
}

void CaptureWindow::getStatus(CAPSTATUS& status) {
  send(WM_CAP_GET_STATUS, sizeof status, reinterpret_cast<LPARAM>(&status));
}

void CaptureWindow::setStatusCallback(CAPSTATUSCALLBACKA callback) {
  send(WM_CAP_SET_CALLBACK_STATUSA, 0, reinterpret_cast<LPARAM>(callback));
}

void CaptureWindow::setErrorCallback(CAPERRORCALLBACKA callback) {
  send(WM_CAP_SET_CALLBACK_ERRORA, 0, reinterpret_cast<LPARAM>(callback));
}

void CaptureWindow::setYieldCallback(CAPYIELDCALLBACK callback) {
  send(WM_CAP_SET_CALLBACK_YIELD, 0, reinterpret_cast<LPARAM>(callback));
}

void CaptureWindow::showOverlay() {
  overlayAsked_ = true;
  if (driverCaps.fHasOverlay && driverPictureShown_) send(WM_CAP_SET_OVERLAY, on, 0);
}

void CaptureWindow::showPreview() {
  overlayAsked_ = false;
  if (driverPictureShown_) send(WM_CAP_SET_PREVIEW, on, 0);
}

void CaptureWindow::showDriverPicture(bool shown) {
  if (shown == driverPictureShown_) return;
  driverPictureShown_ = shown;
  // The capture window stays where it is, for the geometry, but out of sight under the program's picture.
  ShowWindow(capWnd, shown ? SW_SHOWNA : SW_HIDE);
  if (!shown) {
    send(WM_CAP_SET_OVERLAY, 0, 0);
    send(WM_CAP_SET_PREVIEW, 0, 0);
  } else if (overlayAsked_) {
    showOverlay();
  } else {
    showPreview();
  }
}

void CaptureWindow::coverWith(HWND picture) {
  cover_ = picture;
  placeCover();
}

void CaptureWindow::placeCapture(int x, int y, int width, int height, UINT flags) {
  SetWindowPos(capWnd, nullptr, x, y, width, height, flags | SWP_NOZORDER);
  placeCover();
}

void CaptureWindow::placeCover() {
  if (!cover_ || !IsWindow(capWnd)) return;
  RECT rect;
  GetWindowRect(capWnd, &rect);
  MapWindowPoints(nullptr, GetParent(capWnd), reinterpret_cast<POINT*>(&rect), 2);
  SetWindowPos(cover_, HWND_TOP, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOACTIVATE);
}

void CaptureWindow::setPreviewRate(int rate) {
  previewRate = capture::acceptedRate(previewRate, rate);
  send(WM_CAP_SET_PREVIEWRATE, capture::previewPeriod(previewRate), 0);
}

void CaptureWindow::setFrameRate(int rate) { frameRate = capture::acceptedRate(frameRate, rate); }

void CaptureWindow::setAudioFormat(int samplesPerSecond, int bitsPerSample, int channels) {
  WAVEFORMATEX format = toWindows(capture::pcmFormat(samplesPerSecond, bitsPerSample, channels));
  send(WM_CAP_SET_AUDIOFORMAT, sizeof format, reinterpret_cast<LPARAM>(&format));
}

void CaptureWindow::setCaptureFile(const char* path) {
  send(WM_CAP_FILE_SET_CAPTURE_FILEA, 0, reinterpret_cast<LPARAM>(path));
  send(WM_CAP_FILE_ALLOCATE, 0, capture::preallocatedFileBytes);
}

void CaptureWindow::setupSequence() {
  CAPTUREPARMS parameters = toWindows(capture::sequenceParameters(frameRate, captureAudio, avSync));
  send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parameters, reinterpret_cast<LPARAM>(&parameters));
}

bool CaptureWindow::startSequence() {
  setupSequence();
  return send(WM_CAP_SEQUENCE, 0, 0) != FALSE;
}

void CaptureWindow::stop() { send(WM_CAP_STOP, 0, 0); }

void CaptureWindow::sourceDialog() { send(WM_CAP_DLG_VIDEOSOURCE, 0, 0); }
void CaptureWindow::formatDialog() { send(WM_CAP_DLG_VIDEOFORMAT, 0, 0); }
void CaptureWindow::compressionDialog() { send(WM_CAP_DLG_VIDEOCOMPRESSION, 0, 0); }

void CaptureWindow::fitToMain() {
  RECT client{};
  GetClientRect(mainWnd, &client);
  capture::Placement picture = capture::pictureInClient(currentAspect(), client.right, client.bottom, app.fullScreen != 0);
  placeCapture(picture.x, picture.y, picture.width, picture.height, 0);
}

void CaptureWindow::fitMainToCapture() {
  RECT rect{};
  GetWindowRect(capWnd, &rect);
  AdjustWindowRect(&rect, static_cast<DWORD>(GetWindowLongA(mainWnd, GWL_STYLE)), FALSE);
  resize(mainWnd, rect.right - rect.left, rect.bottom - rect.top);
  // The zoomed picture is placed by the client's width, also when the window kept its size.
  if (currentAspect() == capture::Aspect::wideZoom) fitToMain();
}

void CaptureWindow::sizeToCapture() {
  CAPSTATUS status{};
  getStatus(status);
  capture::Size size = capture::shapedForWindow(
      currentAspect(), {static_cast<int>(status.uiImageWidth), static_cast<int>(status.uiImageHeight)});
  placeCapture(0, 0, size.width, size.height, 0);
  fitMainToCapture();
}

void CaptureWindow::zoom(double percent) {
  capture::Size size = capture::shapedForWindow(currentAspect(), capture::zoomed(percent));
  placeCapture(0, 0, size.width, size.height, SWP_NOMOVE);
  fitMainToCapture();
}

void CaptureWindow::saveMainRect() { GetWindowRect(mainWnd, &savedRect); }

void CaptureWindow::restoreMainRect() { placeMainWindow(savedRect); }

void CaptureWindow::placeMainWindow(const RECT& rect) {
  SetWindowPos(mainWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER);
}

void CaptureWindow::enterFullScreen(int width, int height) {
  GetWindowRect(mainWnd, &savedRect);
  savedStyle = SetWindowLongA(mainWnd, GWL_STYLE, static_cast<LONG>(fullScreenStyle));
  SetWindowPos(mainWnd, nullptr, 0, 0, width, height, SWP_NOZORDER);
}

void CaptureWindow::leaveFullScreen() {
  SetWindowLongA(mainWnd, GWL_STYLE, savedStyle);
  placeMainWindow(savedRect);
}

// Full screen hides the pointer: the display counter takes one on the way in and gets it back on the way out.
void CaptureWindow::setFullScreen(int toggle) {
  if (app.recording) return;
  if (toggle) app.fullScreen = !app.fullScreen;
  if (app.fullScreen) {
    if (app.mainMenu) CheckMenuItem(app.mainMenu, IDM_FULL_SCREEN, MF_BYCOMMAND | MF_CHECKED);
    enterFullScreen(app.screenWidth, app.screenHeight);
    ShowCursor(FALSE);
  } else {
    if (app.mainMenu) CheckMenuItem(app.mainMenu, IDM_FULL_SCREEN, MF_BYCOMMAND | MF_UNCHECKED);
    leaveFullScreen();
    ShowCursor(TRUE);
  }
}

void CaptureWindow::setTopmost(int flag) {
  HWND band = flag ? HWND_TOPMOST : HWND_NOTOPMOST;
  SetWindowPos(mainWnd, band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(capWnd, band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

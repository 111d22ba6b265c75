// The one controller of the Video for Windows capture window: the driver connection, overlay and preview,
// the recording parameters, the driver's dialogs, and the geometry that ties the main window to the picture.
#pragma once

#include <cstdint>

#include <windows.h>
#include <vfw.h>

// What the Info field and the main window say when the capture window found no driver.
inline constexpr char noCaptureDriverText[] = "No capture driver found";

class CaptureWindow {
 public:
  CaptureWindow(HWND mainWindow, HWND captureWindow, int driverIndex);
  virtual ~CaptureWindow();

  void connect(int driverIndex);
  void disconnect();
  // Whether the last connect found the driver; false too when there is no capture window at all.
  bool hasDriver() const { return driverConnected; }
  int hasOverlay() const { return driverCaps.fHasOverlay; }
  void getStatus(CAPSTATUS& status);
  void setStatusCallback(CAPSTATUSCALLBACKA callback);
  void setErrorCallback(CAPERRORCALLBACKA callback);
  void setYieldCallback(CAPYIELDCALLBACK callback);

  void showOverlay();
  void showPreview();
  void setPreviewRate(int rate);
  // While the program draws the picture itself the driver shows none: overlay and preview are kept as
  // asked for and come back when the driver's picture does.
  void showDriverPicture(bool shown);
  bool driverPictureShown() const { return driverPictureShown_; }
  // The program's picture window, kept exactly over the capture window wherever it is placed; none: none.
  void coverWith(HWND picture);

  void setFrameRate(int rate);
  uint16_t getFrameRate() const { return frameRate; }
  void setAvSync(int flag) { avSync = flag; }
  void setCaptureAudio(int flag) { captureAudio = flag; }
  void setAudioFormat(int samplesPerSecond, int bitsPerSample, int channels);
  void setCaptureFile(const char* path);
  void setupSequence();
  // False when the capture window would not start the recording (or no longer exists).
  bool startSequence();
  void stop();

  void sourceDialog();
  void formatDialog();
  void compressionDialog();

  void fitToMain();
  void fitMainToCapture();
  void sizeToCapture();
  void zoom(double percent);
  void saveMainRect();
  void restoreMainRect();
  void enterFullScreen(int width, int height);
  void leaveFullScreen();
  void setFullScreen(int toggle);
  void setTopmost(int flag);

 private:
  // Sends to the capture window only while it exists; 0 otherwise.
  LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) const;
  void placeMainWindow(const RECT& rect);
  void placeCapture(int x, int y, int width, int height, UINT flags);
  void placeCover();

  RECT savedRect{};
  LONG savedStyle = 0;
  [[maybe_unused]] int deviceIndex;  // the driver chosen at construction, kept as the record of it
  uint16_t previewRate = 0;
  HWND mainWnd;
  HWND capWnd;
  CAPDRIVERCAPS driverCaps{};
  bool driverConnected = false;
  uint16_t frameRate = 0;
  int avSync = 0;
  int captureAudio = 0;
  bool driverPictureShown_ = true;
  bool overlayAsked_ = false;  // the driver's picture: overlay (true) or preview
  HWND cover_ = nullptr;
};

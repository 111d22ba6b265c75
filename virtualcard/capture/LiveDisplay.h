// The live picture in the capture window: overlay (colour-keyed, at the card's full 25 frames a second)
// or preview (each frame drawn over the whole window at the preview period); turning one on replaces the
// other. Frames are drawn at the capture format and scaled to the window.
#pragma once

#include <cstdint>
#include <memory>

#include <windows.h>

#include "virtualcard/capture/ColourKeyOverlay.h"
#include "virtualcard/capture/FrameSource.h"

namespace vcap {

enum class DisplayMode { none, overlay, preview };

constexpr UINT cardFramePeriodMs = 40;      // the card delivers 25 frames a second
constexpr UINT defaultPreviewPeriodMs = 66;

class LiveDisplay {
 public:
  LiveDisplay(HWND window, FrameSize format);

  DisplayMode mode() const { return mode_; }
  void setFormat(FrameSize format);
  void showOverlay();
  void showPreview();
  void turnOff(DisplayMode which);  // only when it is the one shown
  void setPreviewPeriod(UINT milliseconds);

  void onTimer();
  void onPaint();
  void onSize();

  // The card's picture now, at the capture format (the clipboard copies it).
  const FrameCanvas& currentFrame();
  uint32_t phaseNow() const;

 private:
  void startTimer();
  void presentPreview();

  HWND window_;
  DisplayMode mode_ = DisplayMode::none;
  UINT previewPeriod_ = defaultPreviewPeriodMs;
  std::unique_ptr<FrameSource> frames_;
  ColourKeyOverlay overlay_;
  DWORD startTick_;
  bool haveFrame_ = false;
};

}  // namespace vcap

// The live picture in the capture window: overlay (colour-keyed, at the card's full 25 frames a second)
// or preview (each frame drawn over the whole window at the preview period); turning one on replaces the
// other. Frames are drawn at the capture format and scaled to the window.
#pragma once

#include <cstdint>
#include <functional>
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
  // stamp: every frame carries its number (FrameStamp.h), the frames counted from the window's start.
  LiveDisplay(HWND window, FrameSize format, bool stamp);
  // Called with every preview frame before it is drawn, as the program's frame callback is.
  using PreviewFrameHook = std::function<void(const FrameCanvas& frame, uint32_t phase)>;
  void setPreviewFrameHook(PreviewFrameHook hook) { previewHook_ = std::move(hook); }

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
  // The frame number of the last frame drawn or taken, counted from the window's start.
  uint32_t shownPhase() const { return shownPhase_; }

 private:
  void startTimer();
  void presentPreview();

  HWND window_;
  DisplayMode mode_ = DisplayMode::none;
  UINT previewPeriod_ = defaultPreviewPeriodMs;
  bool stamp_;
  std::unique_ptr<FrameSource> frames_;
  PreviewFrameHook previewHook_;
  ColourKeyOverlay overlay_;
  DWORD startTick_;
  bool haveFrame_ = false;
  uint32_t shownPhase_ = 0;
};

}  // namespace vcap

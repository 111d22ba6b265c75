/*
 * Runs the live picture from a window timer: each tick takes the frame number from the clock,
 * renders that frame and shows it through the overlay or as a stretched preview. mode_ governs
 * both the ticks and the painting, and each change of it is followed by startTimer so that the
 * timer matches.
 */
#include "virtualcard/capture/LiveDisplay.h"

#include <algorithm>

namespace vcap {

namespace {
constexpr UINT_PTR frameTimer = 1;
}  // namespace

LiveDisplay::LiveDisplay(HWND window, FrameSize format, bool stamp)
    : window_(window), stamp_(stamp), frames_(std::make_unique<FrameSource>(format, stamp)), startTick_(GetTickCount()) {}

// Taken from the clock and not from a count of ticks, so a late timer skips frames and the square
// keeps its speed: 1000 ms is phase 25. The unsigned subtraction stays right when the tick count
// wraps.
uint32_t LiveDisplay::phaseNow() const { return (GetTickCount() - startTick_) / cardFramePeriodMs; }

void LiveDisplay::setFormat(FrameSize format) {
  if (frames_->size() == format) return;
  frames_ = std::make_unique<FrameSource>(format, stamp_);
  // The new source has rendered nothing yet; this keeps presentPreview from showing its canvas
  // before the next tick.
  haveFrame_ = false;
}

void LiveDisplay::startTimer() {
  if (mode_ == DisplayMode::none) {
    KillTimer(window_, frameTimer);
    return;
  }
  // Faster than the card's frame rate would only draw the same frame again.
  UINT period = mode_ == DisplayMode::overlay ? cardFramePeriodMs : std::max(previewPeriod_, cardFramePeriodMs);
  // Setting the same timer id again replaces the running timer, so switching modes never leaves
  // two.
  SetTimer(window_, frameTimer, period, nullptr);
}

void LiveDisplay::showOverlay() {
  mode_ = DisplayMode::overlay;
  overlay_.reset();
  overlay_.fillKey(window_);
  startTimer();
}

void LiveDisplay::showPreview() {
  mode_ = DisplayMode::preview;
  startTimer();
  // Draws the first picture at once instead of after a whole period.
  onTimer();
}

void LiveDisplay::turnOff(DisplayMode which) {
  if (mode_ != which) return;
  mode_ = DisplayMode::none;
  startTimer();
  InvalidateRect(window_, nullptr, FALSE);
}

void LiveDisplay::setPreviewPeriod(UINT milliseconds) {
  previewPeriod_ = milliseconds;
  if (mode_ == DisplayMode::preview) startTimer();
}

// The canvas belongs to frames_: the next call draws over it, and a setFormat to another size
// destroys it.
const FrameCanvas& LiveDisplay::currentFrame() {
  shownPhase_ = phaseNow();
  frames_->render(shownPhase_);
  haveFrame_ = true;
  return frames_->canvas();
}

void LiveDisplay::presentPreview() {
  RECT client;
  GetClientRect(window_, &client);
  const FrameCanvas& frame = frames_->canvas();
  if (!haveFrame_ || !frame.valid()) return;
  HDC dc = GetDC(window_);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, frame.size().width, frame.size().height, frame.bits(),
                &frame.info(), DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(window_, dc);
}

void LiveDisplay::onTimer() {
  RECT client;
  GetClientRect(window_, &client);
  if (mode_ == DisplayMode::none || client.right <= 0 || client.bottom <= 0) return;
  const FrameCanvas& frame = currentFrame();
  if (mode_ == DisplayMode::overlay) {
    overlay_.present(window_, frame);  // the card writes straight to the screen: no frame passes the driver
    return;
  }
  if (previewHook_) previewHook_(frame, shownPhase_);
  presentPreview();
}

void LiveDisplay::onPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  if (mode_ == DisplayMode::overlay) {
    HBRUSH key = CreateSolidBrush(overlayKeyColour);
    FillRect(dc, &paint.rcPaint, key);
    DeleteObject(key);
  } else if (mode_ == DisplayMode::preview && haveFrame_) {
    // presentPreview draws through its own device context, so painting is closed first. BeginPaint
    // and EndPaint are still needed to validate the window, or Windows would go on sending
    // WM_PAINT.
    EndPaint(window_, &paint);
    presentPreview();
    return;
  } else {
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  EndPaint(window_, &paint);
}

void LiveDisplay::onSize() { overlay_.reset(); }

}  // namespace vcap

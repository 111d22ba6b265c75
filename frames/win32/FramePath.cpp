/*
 * Runs one capture sequence on behalf of several users, each a bit in users_. need() starts it and
 * sets the bit, release() clears the bit and stops it with the last one, and startCapture() reads
 * the driver's format afresh at each start so that layout_ fits the frames.
 */
#include "frames/win32/FramePath.h"

namespace frames {

FramePath::FramePath(HWND captureWindow, CAPSTATUSCALLBACKA statusAfter)
    : capture_(captureWindow, statusAfter), window_(captureWindow) {}

FramePath::~FramePath() { capture_.stop(); }

bool FramePath::startCapture(Text& reason) {
  const FrameFormat format = driverFrameFormat(window_);
  if (!format.drawable) {
    reason = formatText("The picture is the driver's: its frames (%s) cannot be drawn", format.reason.chars);
    return false;
  }
  layout_ = format.layout;
  if (capture_.start(stream_, layout_, {microSecondsPerFrame_, sound_, soundFormat_}, endedByDriver_)) return true;
  reason = formatText("%s", "The picture is the driver's: it would not hand its frames over");
  return false;
}

bool FramePath::need(StreamUser user, uint32_t microSecondsPerFrame, Text& reason) {
  const bool periodChanges = microSecondsPerFrame != microSecondsPerFrame_;
  microSecondsPerFrame_ = microSecondsPerFrame;
  // A running sequence keeps the period it was started with: asking for 33333 while 40000 runs
  // stops it here, and the next line starts it again.
  if (capture_.running() && periodChanges) capture_.stop();
  if (!capture_.running() && !startCapture(reason)) return false;
  users_ |= static_cast<uint32_t>(user);
  return true;
}

void FramePath::release(StreamUser user) {
  users_ &= ~static_cast<uint32_t>(user);
  if (users_ == 0) capture_.stop();
}

void FramePath::listenToSound(SoundListener* listener, const SoundRequest& format) {
  if (listener == sound_) return;
  sound_ = listener;
  soundFormat_ = format;
  Text reason;
  if (capture_.running()) restart(reason);
}

bool FramePath::restart(Text& reason) {
  if (!capture_.running()) return true;
  capture_.stop();
  if (startCapture(reason)) return true;
  // Nobody counts as a user after a failed restart, so each has to call need() again.
  users_ = 0;
  return false;
}

}  // namespace frames

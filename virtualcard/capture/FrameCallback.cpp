/*
 * Converts a frame to the session's pixel format and passes it to the program's frame callback.
 * The header lies on the stack and the pixels in a session buffer that the next delivery
 * overwrites, so the callback must copy what it wants to keep.
 */
#include "virtualcard/capture/CaptureHandlers.h"

namespace vcap {

namespace {
constexpr DWORD doneFlags = VHDR_DONE | VHDR_PREPARED | VHDR_KEYFRAME;
}

void deliverToFrameCallback(CaptureSession& session, const FrameCanvas& frame, uint32_t phase) {
  if (!session.frameCallback || !frame.valid()) return;
  pixelLayout(session.format.pixels).convert(frame.buffer(), session.frameCallbackBytes);
  VIDEOHDR header{};
  header.lpData = session.frameCallbackBytes.data();
  header.dwBufferLength = static_cast<DWORD>(session.frameCallbackBytes.size());
  header.dwBytesUsed = header.dwBufferLength;
  header.dwTimeCaptured = phase * cardFramePeriodMs;  // the card's frames since the window's start
  header.dwFlags = doneFlags;
  session.frameCallback(session.window, &header);
}

}  // namespace vcap

#include "virtualcard/capture/CaptureHandlers.h"

namespace vcap {

namespace {

// A device-dependent bitmap of the screen's kind, which is what CF_BITMAP holds.
HBITMAP bitmapOf(const FrameCanvas& frame) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateDIBitmap(screen, &frame.info().bmiHeader, CBM_INIT, frame.bits(), &frame.info(),
                                  DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

}  // namespace

LRESULT grabFrame(CaptureSession& session) {
  if (!session.connected) return FALSE;
  const FrameCanvas& frame = session.display.currentFrame();
  if (!frame.valid()) return FALSE;
  deliverToFrameCallback(session, frame, session.display.shownPhase());
  return TRUE;
}

LRESULT copyFrameToClipboard(CaptureSession& session) {
  if (!session.connected) return FALSE;
  const FrameCanvas& frame = session.display.currentFrame();
  if (!frame.valid()) return FALSE;
  HBITMAP bitmap = bitmapOf(frame);
  if (!bitmap) return FALSE;
  if (!OpenClipboard(session.window)) {
    DeleteObject(bitmap);
    return FALSE;
  }
  EmptyClipboard();
  bool placed = SetClipboardData(CF_BITMAP, bitmap) != nullptr;
  CloseClipboard();
  if (!placed) DeleteObject(bitmap);  // the clipboard owns it only once it took it
  return placed;
}

}  // namespace vcap

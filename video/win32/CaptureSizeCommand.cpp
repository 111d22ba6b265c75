#include "video/win32/CaptureSizeCommand.h"

#include "base/AppState.h"
#include "capture/win32/CaptureWindow.h"

namespace {

bool keepCaptureSizeOnce;

}  // namespace

void captureSize() {
  if (app.fullScreen) app.captureWindow->setFullScreen(true);
  app.atCaptureSize = 1;
  keepCaptureSizeOnce = true;
  app.captureWindow->sizeToCapture();
}

bool takeCaptureSizeKept() {
  const bool kept = keepCaptureSizeOnce;
  keepCaptureSizeOnce = false;
  return kept;
}

// The capture window's dispatcher: every capture message goes into the message record and to its handler.
#pragma once

#include <windows.h>

#include "virtualcard/capture/CaptureSession.h"

namespace vcap {

LRESULT handleCaptureMessage(CaptureSession& session, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vcap

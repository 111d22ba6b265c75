// The Capture Size command: the picture at the driver's capture size, the window fitted round it. The size
// change it causes keeps atCaptureSize, which any other size change clears.
#pragma once

void captureSize();
// True once, for the size change the command caused.
bool takeCaptureSizeKept();

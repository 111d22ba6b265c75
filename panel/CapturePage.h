// The Capture page's switches, also applied by start-up without toggling.
#pragma once

void setCaptureAudio(bool toggle);
void setShowCaptureInfo(bool toggle);
void setAutoNumbering(bool toggle);

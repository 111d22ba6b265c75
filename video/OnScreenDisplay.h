// The on-screen display: short texts and the clock drawn over the live picture.
#pragma once

namespace osd {

// While set, the one-second timer redraws the clock over the picture.
void setClockMode(int flag);

}  // namespace osd

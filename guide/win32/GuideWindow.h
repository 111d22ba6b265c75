// The Guide window: for the day chosen at its top, a row for every programme of the list's channels
// (channel, start, end, title, and the state of a timer that records it), the selected programme's
// description below, the guide channel a channel of the list shows, the XMLTV file (File ...), and Record
// (or a double click), which adds a timer for the selected programme.
#pragma once

namespace guide {

// Opens the window over the main window and returns when it is closed.
void showGuideWindow();

}  // namespace guide

// The timers as the guide window sees them (guide/win32/GuideTimers.h): a programme's mark is the state of
// the timer that records it, and Record adds a once timer for the programme, checked as the Timers dialog
// checks one and saved at once.
#pragma once

namespace timers {

// Hands the timers to the guide window and keeps its marks in step with the list; at the teardown, takes
// them back.
void connectGuide();
void disconnectGuide();

}  // namespace timers

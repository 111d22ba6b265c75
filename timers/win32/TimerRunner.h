// The timers while the program runs: a timer starts at its start time (its channel switched, the recording
// into its file with the chosen recorder), stops at its end, and ends "Done", "Failed: <reason>" or
// "Missed"; a repeating one moves on to its next occurrence, and "Shut down when finished" shuts the
// computer down as the Scheduler page's box does. A recording the user started is never stopped by a
// timer. Everything runs on the interface thread, from a windowless timer of its own.
#pragma once

namespace timers {

// What the runner asks of the mosaic, which lies above it: a timer's recording waits for a running mosaic
// to end (its end tunes the timer's channel), or it would record the mosaic's round of channels.
struct MosaicControl {
  bool (*running)() = nullptr;
  void (*endOnto)(int channel) = nullptr;
};

// Once start-up is done (the timers loaded, the channel list, the panel): checks the timers every second
// and arms the wake for the next one. False, with the reason in the Info field, when the system would not
// set the check's timer.
bool startTimerRunner(const MosaicControl& mosaic);
// At the teardown: no timer starts any more, and the wake is given up.
void stopTimerRunner();

// The recording end listener (capture/win32/RecordingView.h): the end of a timer's recording ends its timer.
void timerRecordingEnded(bool endedByDriver);

}  // namespace timers

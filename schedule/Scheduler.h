// The one scheduled recording.
#pragma once

// Reads the Scheduler page's times, brings duration and end into agreement (from the two times when
// durationFromTimes is set, else from the Duration field), and shows and applies the verdict.
void validateSchedule(bool durationFromTimes);

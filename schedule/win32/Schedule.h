// The one scheduled recording: its check, its switch and its poller, and its end.
#pragma once

// With flip set, switches the schedule on or off; brings the Activate box in line and starts a poller when
// on. A poller that cannot start leaves the schedule off, and says so.
void toggleSchedule(bool flip);
// Called once start-up has validated the stored times: the poller acts on no time before that.
void scheduleTimesValidated();
// The Activate box brought in line with the switch.
void showScheduleActivated();
// Reads the programme from the view, brings the duration and the end into agreement in the given
// direction, checks the programme, shows the verdict and allows Activate only for a valid one. Runs on
// the interface thread.
void validateSchedule(bool durationFromTimes);
// The programme is over: its recording stopped at the end time or was ended by the driver, or it never
// started before the end time. The shutdown follows when it was asked for.
void scheduleEnded();
// The recording's end, as the schedule hears of it: a scheduled recording's end checks the schedule again,
// and one that the driver ended ends its programme.
void scheduleRecordingEnded(bool endedByDriver);

// The poller of the one scheduled recording: it starts and stops the recording at the stored times.
#pragma once

// With flip set, switches the schedule on or off; brings the Activate box in line and starts a poller when on.
void toggleSchedule(bool flip);
// Called once start-up has validated the stored times: the poller acts on no time before that.
void scheduleTimesValidated();

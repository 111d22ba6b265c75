// The program's message boxes. A run that no one can answer (a recording asked for on the command line, or
// a window station no person sees, as a task's that runs whether the user is logged on or not) must still
// end: its boxes close by themselves after a while, and the exit code says what happened.
#pragma once

#include <windows.h>

namespace messagebox {

// How long a box of a run that cannot be answered stays.
constexpr DWORD unattendedMilliseconds = 30000;
// What a box that closed by itself gives (the system's own timed box gives the same).
constexpr int timedOut = 32000;

// Whether this process's window station is one a person sees (WSF_VISIBLE).
bool windowStationSeen();
// Says whether this run can be answered; until said, it can.
void setUnattended(bool unattended);

// A box titled with the program's name, for the user to read and close; in a run that cannot be answered
// it closes by itself after unattendedMilliseconds.
int tellUser(const char* text, UINT icon);
// The same box, waiting for the user whatever the run (the help that was asked for).
int tellUserAndWait(const char* text, UINT icon);
// The same box, closing by itself after milliseconds (0: it waits). IDOK when the user closed it.
int tellUserFor(const char* text, UINT icon, DWORD milliseconds);

}  // namespace messagebox

// The program's start: every long-lived object built in its order, the settings pushed into the interface,
// the message loop, and the way out.
#pragma once

#include <windows.h>

// commandLine: the words after the program's name. Returns the process's exit code.
int runZelo(HINSTANCE instance, const char* commandLine);

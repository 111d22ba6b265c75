// run COMMANDLINE: a program started on the probe's desktop, for a case that needs its exit code.
#pragma once

#include "tests/e2e/probe/ProbeOptions.h"

// Starts the command line (one argument, as CreateProcess takes it) in the working directory, on the
// --desktop given, waits up to --timeout for it to end and prints {"exit":code}.
int runProgram(const ProbeOptions& options);

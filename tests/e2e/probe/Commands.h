// The probe's commands. Each prints JSON lines and returns the exit code: 0 done, 1 failed (nothing
// found, a timeout, a message that could not be sent), 2 a bad command line.
#pragma once

#include "tests/e2e/probe/ProbeOptions.h"

// Runs options.command; an unknown command is a usage error.
int runCommand(const ProbeOptions& options);

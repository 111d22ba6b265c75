// One program per card: two programs would drive the same I2C bus at once and corrupt each other's
// messages. The first start holds a named mutex for its whole run; a later start finds it and hands over.
#pragma once

#include "commandline/CommandLine.h"

// keepStarting when this process is now the one program on the card. Otherwise the running program has
// been brought to the front (no options) or has carried out the command line, and the result is the exit
// code this process ends with; neither the card nor the settings file has been touched.
int claimCardOrHandOver(const char* commandLine, const cmdline::Options& options);

// The command line carried out by the running program: the channel at start-up, one timed recording with
// its file, and the end of the program or of the computer after it; the same for a command line that a
// second start hands over.
#pragma once

#include "commandline/CommandLine.h"

// Reads the command line; for /help or a bad line the message box has been shown and the result is the
// exit code to end with at once, otherwise cmdline::keepStarting with options filled.
int readCommandLine(const char* commandLine, cmdline::Options& options);
// Once the channel list is loaded: whether the command line's channel (or none) is in the list.
bool channelListed(int channel);
// Once the channel list is loaded: false, with the message shown, for a channel the list does not hold;
// the program then starts nothing and ends with the bad command line's exit code.
bool commandLineFitsChannels(const cmdline::Options& options);
// The channel start-up applies: the command line's, else the stored one.
int startChannel(const cmdline::Options& options, int stored);
// Takes hand-overs through the main window's WM_COPYDATA from now on.
void listenForHandOvers();
// Start-up is done: the recording asked for starts as soon as the message loop runs, and hand-overs are
// carried out from now on.
void carryOutCommandLine(const cmdline::Options& options);
// The message loop has ended: hand-overs are answered "later" and a recording that never ran is reported.
void commandLineLoopEnded();
// What the process ends with: the outcome of the last command-line recording, else 0.
int commandLineExitCode();

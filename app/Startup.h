// The program's start: every long-lived object built in its order, the settings pushed into the interface.
#pragma once

#include <windows.h>

#include "commandline/CommandLine.h"

// commandLine: the words after the program's name.
int runZelo(HINSTANCE instance, const char* commandLine);
void createComponents();
// The settings the picture needs and the start channel, applied before the control panel exists, and the
// picture drawn; then the rest of the settings, once the panel is built.
void startPicture(const cmdline::Options& options);
void applySettingsToPanel();

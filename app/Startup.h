// The program's start: every long-lived object built in its order, the settings pushed into the interface.
#pragma once

#include <windows.h>

// commandLine: the words after the program's name.
int runZelo(HINSTANCE instance, const char* commandLine);
void createComponents();
void applySettingsToUi();

// The program's start: every long-lived object built in its order, the settings pushed into the interface.
#pragma once

#include <windows.h>

int runZelo(HINSTANCE instance);
void createComponents();
void applySettingsToUi();

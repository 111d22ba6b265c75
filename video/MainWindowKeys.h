// The main window's keys: picture levels, volumes, channels and the keypad's two-digit channel entry.
#pragma once

void onKeyDown(int virtualKey);
void onKeyUp(int virtualKey);

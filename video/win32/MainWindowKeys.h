// The main window's keys: picture levels, volumes, channels, mute, snapshot and the keypad's two-digit
// channel entry, each looked up in its table.
#pragma once

void onKeyDown(int virtualKey);
void onKeyUp(int virtualKey);

// The main window's keys: picture levels, volumes, channels, mute, snapshot and the keypad's two-digit
// channel entry, each looked up in its table.
#pragma once

void onKeyDown(int virtualKey);
void onKeyUp(int virtualKey);
// Mute on or off, with its text on the picture: "Mute", or the volume when the sound comes back.
void toggleMute();
// One volume step up or down: the line input's level, or the speakers' global volume.
void stepVolume(bool up, bool lineInput);

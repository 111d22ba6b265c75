// The sound commands of the keys, the menu and the media keys: the mute and the volume steps, each with its
// text on the picture.
#pragma once

// Mute on or off, with its text on the picture: "Mute", or the volume when the sound comes back.
void toggleMute();
// One volume step up or down: the line input's level, or the speakers' global volume.
void stepVolume(bool up, bool lineInput);

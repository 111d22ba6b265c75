// The user's mute of the speakers: the speakers line's mute switch when the mixer has one, otherwise its
// volume held at 0. It lasts until the user turns it off (the key, the menu, the media key, or a volume
// key); a channel switch's own short mute does not undo it. The switch found at start is put back at exit,
// and nothing of it is saved.
#pragma once

#include <cstdint>

// Looks for the switch and reads how it was found; call once the mixer's lines are known.
void findSpeakerMute();
// Mute on or off, with the menu's mark; true when it is now on.
bool toggleSpeakerMute();
// A volume key while muted: the sound comes back first (without a text; the key shows the volume).
void endSpeakerMute();
// What the speakers get for level now: 0 while the volume is held at 0 for the mute.
uint32_t audibleSpeakerLevel(uint32_t level);
// The speakers level for the global volume on the current channel, as the mute allows.
uint32_t currentSpeakerLevel();
// Puts the switch back as it was found at start.
void restoreSpeakerMute();

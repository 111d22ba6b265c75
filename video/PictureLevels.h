// The four picture levels as one table: the keys that step them, their bounds, the card's power-on level,
// the text the on-screen display shows, where the level lives, the card's setter and the channel's own
// percentage. The main window's keys, the picture dialog and the list of keys all read it.
#pragma once

#include <cstdint>

struct AppState;
class TvCard;
class Channel;

namespace video {

struct PictureLevel {
  const char* name;       // as the picture dialog and the list of keys call it
  const char* osdFormat;  // the on-screen text, with the global level
  int upKey, downKey;     // main window keys; 0: none
  int32_t lowest, highest;
  int32_t powerOn;        // the decoder's level after reset
  int32_t AppState::*level;
  int32_t (TvCard::*write)(int32_t);
  int32_t (Channel::*percent)() const;  // the channel's scale; nullptr: the level goes unscaled
};

enum PictureLevelIndex { brightnessLevel, contrastLevel, saturationLevel, hueLevel, pictureLevelCount };

extern const PictureLevel pictureLevels[pictureLevelCount];

// The level whose up or down key is key, with up telling which; nullptr for any other key.
const PictureLevel* pictureLevelForKey(int key, bool& up);
// One step up or down, five with Shift, held to the level's bounds.
int32_t stepLevel(const PictureLevel& level, int32_t value, bool up, bool shift);
int32_t boundLevel(const PictureLevel& level, int32_t value);
// What the card gets for the global value while channel is shown.
int32_t cardLevel(const PictureLevel& level, int32_t value, const Channel& channel);

}  // namespace video

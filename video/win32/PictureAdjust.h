// Changing a picture level: the one path of the keys and the picture dialog. The global level is bounded
// and stored, the card gets it through the current channel's percentage, the on-screen display shows it,
// and the picture dialog follows.
#pragma once

#include <cstdint>

#include "video/PictureLevels.h"

void setPictureLevel(const video::PictureLevel& level, int32_t value);
// What shows the levels and follows each change: the picture dialog while it is open.
using LevelsShown = void (*)();
void setLevelsShown(LevelsShown shown);
// All four levels to the card's power-on levels.
void resetPictureLevels();

/*
 * Takes one level through bounding, storing, card, display and listener, in that order.
 */
#include "video/win32/PictureAdjust.h"

#include "base/AppState.h"
#include "card/TvCard.h"
#include "osd/win32/OnScreenDisplay.h"

namespace {

LevelsShown levelsShown;

}  // namespace

void setLevelsShown(LevelsShown shown) { levelsShown = shown; }

void setPictureLevel(const video::PictureLevel& level, int32_t value) {
  int32_t& global = app.*level.level;
  global = video::boundLevel(level, value);
  // After the shutdown command's teardown the card is gone.
  if (app.card && app.channelRecord) (app.card->*level.write)(video::cardLevel(level, global, *app.channelRecord));
  osd::show(level.osdFormat, global);
  // Called last, so the listener reads the level already stored and bounded; null means that
  // nobody listens.
  if (levelsShown) levelsShown();
}

void resetPictureLevels() {
  // Each level takes the full path, listener and on-screen text included.
  for (const video::PictureLevel& level : video::pictureLevels) setPictureLevel(level, level.powerOn);
}

#include "video/PictureLevels.h"

#include <algorithm>

#include "base/AppState.h"
#include "card/TvCard.h"
#include "channels/Channel.h"
#include "channels/ChannelLevels.h"
#include "video/LevelSteps.h"
#include "video/VirtualKeys.h"

namespace video {

namespace {

// The Bt848's reset values: BRIGHT 0x00, CONTRAST_LO 0xD8, SAT_U_LO 0xFE and HUE 0x00, as levels.
constexpr int32_t brightnessPowerOn = 128, contrastPowerOn = 108, saturationPowerOn = 127, huePowerOn = 0;
constexpr int32_t hueLowest = -128, hueHighest = 127;
constexpr int noKey = 0;

}  // namespace

const PictureLevel pictureLevels[pictureLevelCount] = {
    {"Brightness", "Brightness : %i", vk::prior, vk::next, 0, pictureLevelMax, brightnessPowerOn,
     &AppState::brightness, &TvCard::setBrightness, &Channel::brightnessPercent},
    {"Contrast", "Contrast : %i", vk::home, vk::end, 0, pictureLevelMax, contrastPowerOn, &AppState::contrast,
     &TvCard::setContrast, &Channel::contrastPercent},
    {"Saturation", "Saturation : %i", vk::insert, vk::del, 0, pictureLevelMax, saturationPowerOn,
     &AppState::saturation, &TvCard::setSaturation, &Channel::saturationPercent},
    {"Hue", "Hue : %i", noKey, noKey, hueLowest, hueHighest, huePowerOn, &AppState::hue, &TvCard::setHue, nullptr},
};

const PictureLevel* pictureLevelForKey(int key, bool& up) {
  if (key == noKey) return nullptr;
  for (const PictureLevel& level : pictureLevels) {
    if (key == level.upKey || key == level.downKey) {
      up = key == level.upKey;
      return &level;
    }
  }
  return nullptr;
}

int32_t boundLevel(const PictureLevel& level, int32_t value) {
  return std::clamp(value, level.lowest, level.highest);
}

int32_t stepLevel(const PictureLevel& level, int32_t value, bool up, bool shift) {
  const int64_t step = shift ? pictureShiftStep : pictureStep;
  const int64_t next = static_cast<int64_t>(value) + (up ? step : -step);
  return static_cast<int32_t>(std::clamp<int64_t>(next, level.lowest, level.highest));
}

int32_t cardLevel(const PictureLevel& level, int32_t value, const Channel& channel) {
  return level.percent ? channels::scaledLevel(value, (channel.*level.percent)()) : value;
}

}  // namespace video

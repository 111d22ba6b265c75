// The decoder's hue: a signed byte that turns the colour difference signals; 0 leaves the colours alone.
#include "card/HardwareBridge.h"
#include "card/Registers.h"
#include "card/TvCard.h"

namespace {

constexpr int32_t hueMin = -128;
constexpr int32_t hueMax = 127;
constexpr uint32_t lowByte = 0xFF;

}  // namespace

int32_t TvCard::getHue() { return static_cast<int8_t>(readRegister(bt848::HUE) & lowByte); }

int32_t TvCard::setHue(int32_t hue) {
  hue = hue < hueMin ? hueMin : hue > hueMax ? hueMax : hue;
  if (!hueSaved_) {
    savedHue_ = readRegister(bt848::HUE);
    hueSaved_ = true;
  }
  // Written like BRIGHT: the signed byte widened with its sign.
  writeRegister(bt848::HUE, static_cast<uint32_t>(hue));
  return hue;
}

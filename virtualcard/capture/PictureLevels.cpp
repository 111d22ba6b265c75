#include "virtualcard/capture/PictureLevels.h"

#include <algorithm>
#include <cmath>

namespace vcap {

namespace {

// Luma weights of ITU-R BT.601 in 1/256ths.
constexpr int weightRed = 77, weightGreen = 150, weightBlue = 29;
constexpr int unitBits = 8;
constexpr int unitContrast = 0xD8, unitSaturationU = 0xFE, unitSaturationV = 0xB4;

uint8_t clampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// HUE turns the demodulation angle from -90 to almost +90 degrees.
constexpr double hueDegreesPerStep = 90.0 / 128.0;
constexpr double pi = 3.14159265358979323846;

struct Gains {
  int luma, blue, red, offset;  // fixed point, unitBits fraction bits
  int cosine, sine;             // of the hue angle, fixed point
};

Gains gainsOf(const PictureLevels& levels) {
  const double angle = levels.hue * hueDegreesPerStep * pi / 180.0;
  return {(levels.contrast << unitBits) / unitContrast, (levels.saturationU << unitBits) / unitSaturationU,
          // BRIGHT adds to the luma one level per step, so either end moves it by half its range.
          (levels.saturationV << unitBits) / unitSaturationV, levels.brightness,
          static_cast<int>(std::lround(std::cos(angle) * (1 << unitBits))),
          static_cast<int>(std::lround(std::sin(angle) * (1 << unitBits)))};
}

void adjustPixel(uint8_t* p, const Gains& g) {
  int blue = p[0], green = p[1], red = p[2];
  int y = (weightRed * red + weightGreen * green + weightBlue * blue) >> unitBits;
  int u0 = blue - y, v0 = red - y;
  int u = (u0 * g.cosine - v0 * g.sine) >> unitBits, v = (v0 * g.cosine + u0 * g.sine) >> unitBits;
  int y2 = ((y * g.luma) >> unitBits) + g.offset;
  int u2 = (u * g.blue) >> unitBits, v2 = (v * g.red) >> unitBits;
  int r2 = y2 + v2, b2 = y2 + u2;
  int g2 = y2 - (weightRed * v2 + weightBlue * u2) / weightGreen;
  p[0] = clampByte(b2);
  p[1] = clampByte(g2);
  p[2] = clampByte(r2);
}

}  // namespace

void applyLevels(const FrameBuffer& frame, const PictureLevels& levels) {
  if (isNeutral(levels)) return;  // the clean picture, bit for bit
  Gains gains = gainsOf(levels);
  for (int y = 0; y < frame.height; ++y) {
    uint8_t* p = frame.row(y);
    for (int x = 0; x < frame.width; ++x, p += 3) adjustPixel(p, gains);
  }
}

}  // namespace vcap

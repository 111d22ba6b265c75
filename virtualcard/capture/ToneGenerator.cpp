#include "virtualcard/capture/ToneGenerator.h"

#include <cmath>
#include <cstring>

namespace vcap {

namespace {
constexpr double twoPi = 6.283185307179586;
constexpr double amplitude = 0.5;  // half of full scale
constexpr uint8_t silence8 = 0x80;
}  // namespace

void ToneGenerator::generate(uint32_t toneHz, uint32_t count, std::vector<uint8_t>& out) {
  out.assign(static_cast<size_t>(count) * format_.blockAlign, 0);
  if (format_.bitsPerSample == 8) std::memset(out.data(), silence8, out.size());
  if (toneHz == 0 || format_.samplesPerSecond == 0) return;
  double step = static_cast<double>(toneHz) / format_.samplesPerSecond;
  uint8_t* p = out.data();
  for (uint32_t i = 0; i < count; ++i) {
    double value = amplitude * std::sin(twoPi * phase_);
    phase_ += step;
    phase_ -= std::floor(phase_);
    for (uint16_t c = 0; c < format_.channels; ++c) {
      if (format_.bitsPerSample == 8) {
        *p++ = static_cast<uint8_t>(silence8 + std::lround(value * 127));
      } else {
        int16_t sample = static_cast<int16_t>(std::lround(value * 32767));
        *p++ = static_cast<uint8_t>(sample & 0xFF);
        *p++ = static_cast<uint8_t>((sample >> 8) & 0xFF);
      }
    }
  }
}

}  // namespace vcap

// The sound of the tuned station: a sine tone at the picture's toneHz, silence when it is 0, as 8-bit
// unsigned or 16-bit signed PCM with the same sample on every channel. The phase runs on across calls, so
// the tone has no clicks between chunks.
#pragma once

#include <cstdint>
#include <vector>

namespace vcap {

struct PcmFormat {
  uint32_t samplesPerSecond;
  uint16_t channels;
  uint16_t bitsPerSample;  // 8 or 16
  uint16_t blockAlign;     // bytes of one sample on all channels
};

class ToneGenerator {
 public:
  explicit ToneGenerator(PcmFormat format) : format_(format) {}
  // Replaces out by the next count samples of the tone.
  void generate(uint32_t toneHz, uint32_t count, std::vector<uint8_t>& out);

 private:
  PcmFormat format_;
  double phase_ = 0;  // in turns, 0 to 1
};

}  // namespace vcap

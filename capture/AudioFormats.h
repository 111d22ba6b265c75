// The sound formats a recording can take, in the order the Capture page lists them.
#pragma once

#include <cstdint>

struct AudioFormatEntry {
  int32_t samplesPerSecond;
  int32_t bitsPerSample;
  int32_t channels;
};

namespace capture {

constexpr int audioFormatCount = 12;
constexpr int defaultAudioFormat = 8;  // 44100 Hz, 8 bits, mono

extern const AudioFormatEntry audioFormats[audioFormatCount];

// The row for a stored index; an index from a hand-edited settings file that names no row gives the
// default row rather than a read past the table.
const AudioFormatEntry& audioFormatAt(int index);

}  // namespace capture

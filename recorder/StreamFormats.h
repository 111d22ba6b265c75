// What a recording holds: the picture as the driver or the codec gives it, and the sound as PCM. The
// fields are those of the BITMAPINFOHEADER and WAVEFORMATEX records that go into the file's stream formats.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "recorder/AviFormat.h"

namespace recorder {

struct VideoFormat {
  int32_t width = 0;
  int32_t height = 0;         // with its sign: negative for a top-down RGB picture
  uint16_t bitCount = 0;
  uint32_t compression = 0;   // BI_RGB (0) or the FOURCC: YUY2, UYVY, a codec's
  uint32_t imageSize = 0;     // bytes of one uncompressed frame; the largest frame for a codec
  uint32_t handler = 0;       // the codec's FOURCC in the stream header; 0 for none
  uint32_t rate = 25;         // frames per second as rate / scale
  uint32_t scale = 1;
  std::vector<uint8_t> extra;    // a codec's own data after the 40-byte header, counted in biSize
  std::vector<uint8_t> palette;  // RGBQUADs after the header, for a picture of 8 bits or fewer

  // The driver's uncompressed RGB frames are the format's DIB chunks ("db"); everything else "dc".
  bool compressed() const { return compression != avi::rgbCompression; }
  // biClrUsed: the palette's entries, as many as the bits allow.
  uint32_t paletteEntries() const {
    if (bitCount > 8) return 0;
    const size_t entries = palette.size() / 4, most = size_t{1} << bitCount;
    return static_cast<uint32_t>(entries < most ? entries : most);
  }
};

struct SoundFormat {
  uint16_t channels = 2;
  uint32_t samplesPerSecond = 44100;
  uint16_t bitsPerSample = 16;

  uint16_t blockAlign() const { return static_cast<uint16_t>(channels * ((bitsPerSample + 7) / 8)); }
  uint32_t bytesPerSecond() const { return samplesPerSecond * blockAlign(); }
};

struct RecordingSetup {
  VideoFormat video;
  std::optional<SoundFormat> sound;  // none: a recording without sound
};

// A format the writer can put into a file: a picture with a size and a rate, sound with whole samples.
bool validSetup(const RecordingSetup& setup);

}  // namespace recorder

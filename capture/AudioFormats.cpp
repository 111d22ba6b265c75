#include "capture/AudioFormats.h"

namespace capture {

const AudioFormatEntry audioFormats[audioFormatCount] = {
    {11025, 8, 1}, {11025, 8, 2}, {11025, 16, 1}, {11025, 16, 2},
    {22050, 8, 1}, {22050, 8, 2}, {22050, 16, 1}, {22050, 16, 2},
    {44100, 8, 1}, {44100, 8, 2}, {44100, 16, 1}, {44100, 16, 2},
};

const AudioFormatEntry& audioFormatAt(int index) {
  if (index < 0 || index >= audioFormatCount) index = defaultAudioFormat;
  return audioFormats[index];
}

}  // namespace capture

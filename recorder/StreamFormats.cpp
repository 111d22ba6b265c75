/*
 * Decides whether a recording's formats can go into a file, the picture first and then the sound,
 * if there is any; RecordingSession::start asks before it makes a file.
 */
#include "recorder/StreamFormats.h"

namespace recorder {

namespace {
constexpr int32_t largestSide = 16384;
constexpr uint32_t largestChannels = 8;
}  // namespace

bool validSetup(const RecordingSetup& setup) {
  const VideoFormat& video = setup.video;
  // The session divides by both rate and scale, so neither may be zero; a height of -480 passes.
  if (video.width <= 0 || video.width > largestSide || video.height == 0 || video.height < -largestSide ||
      video.height > largestSide || video.rate == 0 || video.scale == 0 || video.bitCount == 0)
    return false;
  if (!setup.sound) return true;
  const SoundFormat& sound = *setup.sound;
  return sound.channels >= 1 && sound.channels <= largestChannels && sound.samplesPerSecond > 0 &&
         (sound.bitsPerSample == 8 || sound.bitsPerSample == 16 || sound.bitsPerSample == 24 ||
          sound.bitsPerSample == 32);
}

}  // namespace recorder

#include "capture/CaptureParameters.h"

namespace capture {

WaveFormat pcmFormat(int32_t samplesPerSecond, int32_t bitsPerSample, int32_t channels) {
  WaveFormat format{};
  format.wFormatTag = wavePcm;
  format.nChannels = static_cast<uint16_t>(channels);
  format.nSamplesPerSec = static_cast<uint32_t>(samplesPerSecond);
  format.nBlockAlign = static_cast<uint16_t>((bitsPerSample / 8) * channels);
  format.nAvgBytesPerSec = static_cast<uint32_t>(format.nBlockAlign) * static_cast<uint32_t>(samplesPerSecond);
  format.wBitsPerSample = static_cast<uint16_t>(bitsPerSample);
  format.cbSize = 0;
  return format;
}

SequenceParameters sequenceParameters(uint16_t frameRate, int32_t captureAudio, int32_t avSync) {
  SequenceParameters p;
  p.dwRequestMicroSecPerFrame = 1000000u / (frameRate ? frameRate : initialRate);
  p.fCaptureAudio = captureAudio;
  p.AVStreamMaster = (captureAudio && avSync) ? streamMasterAudio : streamMasterNone;
  return p;
}

uint16_t acceptedRate(uint16_t oldRate, int32_t request) {
  uint16_t low = static_cast<uint16_t>(static_cast<uint32_t>(request) & 0xFFFFu);
  return low ? low : oldRate;
}

uint32_t previewPeriod(uint16_t rate) { return 1000u / (rate ? rate : initialRate); }

}  // namespace capture

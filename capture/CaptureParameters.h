// The values the capture window receives for a recording and for the preview, computed here so that the
// shell only copies them into the Video for Windows records. Field names and widths are those of
// WAVEFORMATEX and CAPTUREPARMS.
#pragma once

#include <cstdint>

namespace capture {

constexpr uint16_t wavePcm = 1;                 // WAVE_FORMAT_PCM
constexpr uint32_t streamMasterAudio = 0;      // AVSTREAMMASTER_AUDIO
constexpr uint32_t streamMasterNone = 1;       // AVSTREAMMASTER_NONE
constexpr uint32_t abortKeyZoom = 0xFB;        // VK_ZOOM, a key few keyboards have: the program ends recordings
constexpr uint32_t indexEntries = 324000;
constexpr uint32_t videoBuffers = 16;
constexpr uint32_t audioBuffers = 10;
constexpr uint32_t dropPercentForError = 10;
constexpr uint32_t stepAverageFrames = 3;
constexpr uint32_t preallocatedFileBytes = 0x100000;  // 1 MiB set aside before the first frame
constexpr uint16_t initialRate = 25;

struct WaveFormat {
  uint16_t wFormatTag;
  uint16_t nChannels;
  uint32_t nSamplesPerSec;
  uint32_t nAvgBytesPerSec;
  uint16_t nBlockAlign;
  uint16_t wBitsPerSample;
  uint16_t cbSize;
};

WaveFormat pcmFormat(int32_t samplesPerSecond, int32_t bitsPerSample, int32_t channels);

struct SequenceParameters {
  uint32_t dwRequestMicroSecPerFrame;
  int32_t fMakeUserHitOKToCapture;
  uint32_t wPercentDropForError;
  int32_t fYield;
  uint32_t dwIndexSize;
  uint32_t wChunkGranularity;
  int32_t fUsingDOSMemory;
  uint32_t wNumVideoRequested;
  int32_t fCaptureAudio;
  uint32_t wNumAudioRequested;
  uint32_t vKeyAbort;
  int32_t fAbortLeftMouse;
  int32_t fAbortRightMouse;
  int32_t fLimitEnabled;
  uint32_t wTimeLimit;
  int32_t fMCIControl;
  int32_t fStepMCIDevice;
  uint32_t dwMCIStartTime;
  uint32_t dwMCIStopTime;
  int32_t fStepCaptureAt2x;
  uint32_t wStepCaptureAverageFrames;
  uint32_t dwAudioBufferSize;
  int32_t fDisableWriteCache;
  uint32_t AVStreamMaster;
};

// A background recording (the sequence call returns at once) that only the program's own stop ends.
// The sound is the master stream only when sound is taken and the AV sync option is on.
SequenceParameters sequenceParameters(uint16_t frameRate, int32_t captureAudio, int32_t avSync);

// The rate a setter keeps: the low 16 bits of the request, or the old rate when they are 0.
uint16_t acceptedRate(uint16_t oldRate, int32_t request);
// The preview period in milliseconds for a rate that is never 0.
uint32_t previewPeriod(uint16_t rate);

}  // namespace capture

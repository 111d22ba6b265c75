// The values the capture window receives for a recording and for the preview, computed here so that the
// shell only copies them into the Video for Windows records. Field names and widths are those of
// WAVEFORMATEX and CAPTUREPARMS.
#pragma once

#include <cstddef>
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

// The record of CAPTUREPARMS, field for field in its order and widths (each 32 bits in the 32-bit
// interface), with the value each field holds for the program's recordings. The capture window copies it
// into the Windows record whole. Only the frame period, the sound and the master stream depend on the
// settings; sequenceParameters sets those.
struct SequenceParameters {
  uint32_t dwRequestMicroSecPerFrame = 1000000u / initialRate;
  int32_t fMakeUserHitOKToCapture = 0;
  uint32_t wPercentDropForError = dropPercentForError;
  int32_t fYield = 1;  // the sequence call returns at once: a background recording
  uint32_t dwIndexSize = indexEntries;
  uint32_t wChunkGranularity = 0;
  int32_t fUsingDOSMemory = 0;
  uint32_t wNumVideoRequested = videoBuffers;
  int32_t fCaptureAudio = 1;
  uint32_t wNumAudioRequested = audioBuffers;
  uint32_t vKeyAbort = abortKeyZoom;
  int32_t fAbortLeftMouse = 0;
  int32_t fAbortRightMouse = 0;
  int32_t fLimitEnabled = 0;
  uint32_t wTimeLimit = 0;
  int32_t fMCIControl = 0;
  int32_t fStepMCIDevice = 0;
  uint32_t dwMCIStartTime = 0;
  uint32_t dwMCIStopTime = 0;
  int32_t fStepCaptureAt2x = 0;
  uint32_t wStepCaptureAverageFrames = stepAverageFrames;
  uint32_t dwAudioBufferSize = 0;
  int32_t fDisableWriteCache = 1;
  uint32_t AVStreamMaster = streamMasterNone;
};
constexpr size_t sequenceParametersSize = 96;  // 24 fields of 32 bits, as CAPTUREPARMS
static_assert(sizeof(SequenceParameters) == sequenceParametersSize, "no padding between the 32-bit fields");

// A background recording (the sequence call returns at once) that only the program's own stop ends.
// The sound is the master stream only when sound is taken and the AV sync option is on.
SequenceParameters sequenceParameters(uint16_t frameRate, int32_t captureAudio, int32_t avSync);

// The rate a setter keeps: the low 16 bits of the request, or the old rate when they are 0.
uint16_t acceptedRate(uint16_t oldRate, int32_t request);
// The preview period in milliseconds for a rate that is never 0.
uint32_t previewPeriod(uint16_t rate);

}  // namespace capture

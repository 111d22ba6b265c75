#include "capture/CaptureParameters.h"

#include <gtest/gtest.h>

#include "capture/AudioFormats.h"
#include "capture/CaptureGeometry.h"

using namespace capture;

TEST(AudioFormats, TableRowsInPageOrder) {
  const int rates[] = {11025, 22050, 44100};
  for (int i = 0; i < audioFormatCount; ++i) {
    EXPECT_EQ(audioFormats[i].samplesPerSecond, rates[i / 4]) << i;
    EXPECT_EQ(audioFormats[i].bitsPerSample, (i / 2) % 2 ? 16 : 8) << i;
    EXPECT_EQ(audioFormats[i].channels, i % 2 + 1) << i;
  }
  EXPECT_EQ(&audioFormatAt(11), &audioFormats[11]);
  EXPECT_EQ(&audioFormatAt(-1), &audioFormats[defaultAudioFormat]);
  EXPECT_EQ(&audioFormatAt(12), &audioFormats[defaultAudioFormat]);
}

TEST(AudioFormats, PcmRecordFromEveryRow) {
  for (const AudioFormatEntry& row : audioFormats) {
    WaveFormat f = pcmFormat(row.samplesPerSecond, row.bitsPerSample, row.channels);
    unsigned block = row.bitsPerSample / 8 * row.channels;
    EXPECT_EQ(f.wFormatTag, 1);
    EXPECT_EQ(f.nChannels, row.channels);
    EXPECT_EQ(f.nSamplesPerSec, static_cast<uint32_t>(row.samplesPerSecond));
    EXPECT_EQ(f.nBlockAlign, block);
    EXPECT_EQ(f.nAvgBytesPerSec, block * row.samplesPerSecond);
    EXPECT_EQ(f.wBitsPerSample, row.bitsPerSample);
    EXPECT_EQ(f.cbSize, 0);
  }
  WaveFormat cd = pcmFormat(44100, 16, 2);
  EXPECT_EQ(cd.nBlockAlign, 4);
  EXPECT_EQ(cd.nAvgBytesPerSec, 176400u);
  WaveFormat low = pcmFormat(11025, 8, 1);
  EXPECT_EQ(low.nBlockAlign, 1);
  EXPECT_EQ(low.nAvgBytesPerSec, 11025u);
}

TEST(SequenceParameters, FixedFieldsAndFramePeriod) {
  struct Case {
    uint16_t rate;
    uint32_t microseconds;
  } cases[] = {{25, 40000}, {30, 33333}, {1, 1000000}, {65535, 15}};
  for (const Case& c : cases) {
    SequenceParameters p = sequenceParameters(c.rate, 1, 0);
    EXPECT_EQ(p.dwRequestMicroSecPerFrame, c.microseconds) << c.rate;
    EXPECT_EQ(p.fMakeUserHitOKToCapture, 0);
    EXPECT_EQ(p.wPercentDropForError, 10u);
    EXPECT_EQ(p.fYield, 1);
    EXPECT_EQ(p.dwIndexSize, 324000u);
    EXPECT_EQ(p.wChunkGranularity, 0u);
    EXPECT_EQ(p.fUsingDOSMemory, 0);
    EXPECT_EQ(p.wNumVideoRequested, 16u);
    EXPECT_EQ(p.wNumAudioRequested, 10u);
    EXPECT_EQ(p.vKeyAbort, 0xFBu);
    EXPECT_EQ(p.fAbortLeftMouse, 0);
    EXPECT_EQ(p.fAbortRightMouse, 0);
    EXPECT_EQ(p.fLimitEnabled, 0);
    EXPECT_EQ(p.wTimeLimit, 0u);
    EXPECT_EQ(p.fMCIControl, 0);
    EXPECT_EQ(p.fStepMCIDevice, 0);
    EXPECT_EQ(p.dwMCIStartTime, 0u);
    EXPECT_EQ(p.dwMCIStopTime, 0u);
    EXPECT_EQ(p.fStepCaptureAt2x, 0);
    EXPECT_EQ(p.wStepCaptureAverageFrames, 3u);
    EXPECT_EQ(p.dwAudioBufferSize, 0u);
    EXPECT_EQ(p.fDisableWriteCache, 1);
  }
}

TEST(SequenceParameters, SoundIsMasterOnlyWithSoundAndSync) {
  struct Case {
    int32_t audio, sync;
    uint32_t master;
  } cases[] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
  for (const Case& c : cases) {
    SequenceParameters p = sequenceParameters(25, c.audio, c.sync);
    EXPECT_EQ(p.fCaptureAudio, c.audio) << c.audio << c.sync;
    EXPECT_EQ(p.AVStreamMaster, c.master) << c.audio << c.sync;
  }
}

TEST(Rates, LowSixteenBitsUnlessZeroAndThePreviewPeriod) {
  EXPECT_EQ(acceptedRate(25, 30), 30);
  EXPECT_EQ(acceptedRate(25, 0), 25);
  EXPECT_EQ(acceptedRate(25, 65536), 25);     // low 16 bits are 0
  EXPECT_EQ(acceptedRate(25, 70000), 4464);   // 70000 - 65536
  EXPECT_EQ(acceptedRate(25, -1), 65535);
  EXPECT_EQ(previewPeriod(30), 33u);
  EXPECT_EQ(previewPeriod(25), 40u);
  EXPECT_EQ(previewPeriod(1000), 1u);
  EXPECT_EQ(previewPeriod(1001), 0u);
}

TEST(CaptureGeometry, ZoomStepsAndTheFit) {
  struct Case {
    double percent;
    int width, height;
  } cases[] = {{10, 76, 57}, {25, 192, 144}, {50, 384, 288}, {75, 576, 432},
               {100, 768, 576}, {150, 1152, 864}, {200, 1536, 1152}};
  for (const Case& c : cases) {
    Size s = zoomed(c.percent);
    EXPECT_EQ(s.width, c.width) << c.percent;
    EXPECT_EQ(s.height, c.height) << c.percent;
  }
  Size fit = fittedToClient(320, 240);
  EXPECT_EQ(fit.width, 319);
  EXPECT_EQ(fit.height, 239);
}

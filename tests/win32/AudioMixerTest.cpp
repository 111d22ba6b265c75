#include "channels/win32/AudioMixer.h"

#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Mixer device 0 of the test environment: PulseAudio's null sink behind Wine's driver, with a speakers
// line but no line input. The speakers level found at the start is put back at the end.
class AudioMixerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    openMixer();
    findVolumeLines();
    found = readVolume(speakersLine());
  }
  static void TearDownTestSuite() {
    writeVolume(speakersLine(), found);
    closeMixer();
  }
  void SetUp() override {
    if (mixerGetNumDevs() == 0) GTEST_SKIP() << "no mixer device: the sound server of the test run is not up";
    ASSERT_NE(speakersLine(), noMixerLine);
  }

  static uint32_t found;
};

uint32_t AudioMixerTest::found = 0;

// Wine keeps the level as a fraction of full scale and cuts it on the way back, so a level may read one
// unit low; the ends of the range read back exactly.
void expectLevel(uint32_t read, uint32_t written) {
  EXPECT_LE(read, written);
  EXPECT_GE(read + 1, written);
}

TEST_F(AudioMixerTest, SpeakersVolumeReadsBackWhatWasWritten) {
  for (uint32_t level : {1638u, 32768u, 65534u}) {
    writeVolume(speakersLine(), level);
    expectLevel(readVolume(speakersLine()), level);
  }
  writeVolume(speakersLine(), 65535);
  EXPECT_EQ(readVolume(speakersLine()), 65535u);
  writeVolume(speakersLine(), 0);
  EXPECT_EQ(readVolume(speakersLine()), 0u);
}

TEST_F(AudioMixerTest, LevelsBeyondTheRangeSetTheMaximum) {
  const uint32_t negative = static_cast<uint32_t>(-1638);  // a negative channel percentage's product
  for (uint32_t level : {65536u, 70000u, negative}) {
    writeVolume(speakersLine(), 1000);
    writeVolume(speakersLine(), level);
    EXPECT_EQ(readVolume(speakersLine()), 65535u) << level;
  }
}

TEST_F(AudioMixerTest, MissingLineInputIsHarmless) {
  EXPECT_EQ(lineInLine(), noMixerLine);
  EXPECT_EQ(readVolume(lineInLine()), 0u);
  writeVolume(speakersLine(), 20000);
  writeVolume(lineInLine(), 0);  // what the mosaic does when it starts
  expectLevel(readVolume(speakersLine()), 20000);
}

// Wine's speakers line has a mute switch beside its volume; the switch leaves the volume as it was.
TEST_F(AudioMixerTest, SpeakersMuteSwitchReadsBackAndKeepsTheVolume) {
  ASSERT_TRUE(hasMuteSwitch(speakersLine()));
  bool found = readMute(speakersLine());
  writeVolume(speakersLine(), 20000);
  writeMute(speakersLine(), true);
  EXPECT_TRUE(readMute(speakersLine()));
  expectLevel(readVolume(speakersLine()), 20000);
  writeMute(speakersLine(), false);
  EXPECT_FALSE(readMute(speakersLine()));
  writeMute(speakersLine(), found);
  EXPECT_FALSE(hasMuteSwitch(lineInLine()));
  EXPECT_FALSE(readMute(lineInLine()));
  writeMute(lineInLine(), true);  // no line input: nothing happens
}

TEST_F(AudioMixerTest, ClosedMixerIsHarmless) {
  writeVolume(speakersLine(), 30000);
  closeMixer();
  EXPECT_EQ(findLine(mixerComponent::speakers), noMixerLine);
  EXPECT_EQ(readVolume(speakersLine()), 0u);
  writeVolume(speakersLine(), 5000);
  openMixer();
  expectLevel(readVolume(speakersLine()), 30000);
}

}  // namespace

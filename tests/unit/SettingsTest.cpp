#include "settings/Settings.h"

#include <memory>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "settings/SettingsFile.h"
#include "tests/unit/SettingsFileFixture.h"

namespace {

class SettingsTest : public SettingsFileFixture {
 protected:
  // A fresh read of the file into s, as a start does; the file object lives as long as the test.
  void load(AppState& s) {
    files.push_back(std::make_unique<SettingsFile>(path().c_str()));
    loadSettings(s, *files.back());
  }
  AppState state;
  std::vector<std::unique_ptr<SettingsFile>> files;
};

TEST_F(SettingsTest, WithoutAFileEverySettingHasItsDefault) {
  load(state);
  ASSERT_NE(state.settingsFile, nullptr);
  AppState fresh;
  EXPECT_EQ(state.windowX, 0);
  EXPECT_EQ(state.windowY, 0);
  EXPECT_EQ(state.windowWidth, 320);
  EXPECT_EQ(state.windowHeight, 240);
  EXPECT_EQ(state.panelVisible, 1);
  EXPECT_EQ(state.panelX, 0);
  EXPECT_EQ(state.panelY, 240);
  EXPECT_EQ(state.overlay, 1);
  EXPECT_EQ(state.frameRate, 25);
  EXPECT_EQ(state.audioFormat, 8);
  EXPECT_EQ(state.captureAudio, 1);
  EXPECT_STREQ(state.captureFile, "C:\\Capture.avi");
  EXPECT_EQ(state.codecIndex, -1);
  EXPECT_EQ(state.scheduleStart, 0u);
  EXPECT_EQ(state.osdEnabled, fresh.osdEnabled);
  EXPECT_EQ(state.alwaysOnTop, fresh.alwaysOnTop);
  EXPECT_EQ(read(), "<no file>");
}

TEST_F(SettingsTest, StoredRatesOfZeroReadAsTheUsualRates) {
  const struct {
    const char* fps;
    const char* preview;
    int32_t frameRate, previewRate;
  } cases[] = {{"0", "0", 25, 10}, {"7", "3", 7, 3}, {"abc", "x", 25, 10}, {"-1", "1", -1, 1}};
  for (const auto& c : cases) {
    write(std::string("[Capture]\r\nFPS=") + c.fps + "\r\nPreviewRate=" + c.preview + "\r\n");
    AppState s;
    load(s);
    EXPECT_EQ(s.frameRate, c.frameRate) << c.fps;
    EXPECT_EQ(s.previewRate, c.previewRate) << c.preview;
  }
}

TEST_F(SettingsTest, ReadsEveryKeyOfItsSections) {
  write("[Main]\r\nOSD=0\r\nTime=1\r\nExitCapture=1\r\nSettingsVisible=0\r\nCapInfo=1\r\nOnTop=0\r\nAutoNum=1\r\n"
        "FullScreen=1\r\nTVX=-50\r\nTVY=2000\r\nTVW=640\r\nTVH=480\r\nSettingsX=5\r\nSettingsY=6\r\n"
        "[TV]\r\nDevice=2\r\nTunerType=3\r\nHQ=1\r\nAltI2C=1\r\nStandard=4\r\nCurrentChannel=7\r\nVolume=9\r\n"
        "[Capture]\r\nAudioFormat=11\r\nCapAudio=0\r\nAVSync=1\r\nOverlay=0\r\nCaptureFile=D:\\Video\\news 100%.avi\r\n"
        "ScheduleEnabled=1\r\nScheduleChannel=3\r\nScheduleStart=00E057EB1D93D901AC\r\nScheduleEnd=010000000000000001\r\n"
        "[Misc]\r\nCodec=2\r\n");
  load(state);
  const int32_t got[] = {state.osdEnabled, state.showTime, state.shutdownAfterSchedule, state.panelVisible,
                         state.showCaptureInfo, state.alwaysOnTop, state.autoNumber, state.fullScreen,
                         state.windowX, state.windowY, state.windowWidth, state.windowHeight, state.panelX,
                         state.panelY, state.captureDriver, state.tunerType, state.highQuality,
                         state.altTunerAddress, state.videoStandard, state.currentChannel, state.audioFormat,
                         state.captureAudio, state.avSync, state.overlay, state.scheduleEnabled,
                         state.scheduleChannel, state.codecIndex};
  const int32_t expected[] = {0, 1, 1, 0, 1, 0, 1, 1, -50, 2000, 640, 480, 5, 6, 2, 3, 1, 1, 4, 7, 11, 0, 1, 0, 1, 3, 2};
  EXPECT_EQ(std::vector<int32_t>(std::begin(got), std::end(got)),
            std::vector<int32_t>(std::begin(expected), std::end(expected)));
  EXPECT_EQ(state.volume, 0);  // read later, with the mixer's level as default
  EXPECT_STREQ(state.captureFile, "D:\\Video\\news 100%.avi");
  EXPECT_EQ(state.scheduleStart, 0x01D9931DEB57E000ull);
  EXPECT_EQ(state.scheduleEnd, 1u);
}

// The platform's reader leaves partly decoded bytes in the buffer when it refuses a value; a refused time
// must not become a schedule.
TEST_F(SettingsTest, RefusedScheduleTimesStayAtZero) {
  write("[Capture]\r\nScheduleStart=00E057EB1D93D90167\r\nScheduleEnd=00E057EB1D\r\n");
  load(state);
  EXPECT_EQ(state.scheduleStart, 0u);
  EXPECT_EQ(state.scheduleEnd, 0u);
}

TEST_F(SettingsTest, AFirstExitWritesTheKeysInSaveOrderOnce) {
  load(state);
  state.volume = 40000;
  state.scheduleStart = 0x01D9931DEB57E000ull;
  saveSettings(state);
  EXPECT_EQ(state.settingsFile->fileRewrites(), 1u);
  EXPECT_EQ(read(),
            "[Main]\r\nOSD=1\r\nTime=0\r\nSettingsVisible=1\r\nCapInfo=0\r\nOnTop=1\r\nAutoNum=0\r\nExitCapture=0\r\n"
            "FullScreen=0\r\nTVX=0\r\nTVY=0\r\nTVW=320\r\nTVH=240\r\nSettingsX=0\r\nSettingsY=240\r\n"
            "[TV]\r\nDevice=0\r\nHQ=0\r\nTunerType=0\r\nAltI2C=0\r\nStandard=0\r\nCurrentChannel=0\r\nVolume=40000\r\n"
            "LineVolume=0\r\nBrightness=0\r\nContrast=0\r\nSaturation=0\r\n"
            "[Capture]\r\nAudioFormat=8\r\nCapAudio=1\r\nAVSync=0\r\nOverlay=1\r\nFPS=25\r\nPreviewRate=10\r\n"
            "CaptureFile=C:\\Capture.avi\r\nScheduleEnabled=0\r\nScheduleChannel=0\r\n"
            "ScheduleStart=00E057EB1D93D901AC\r\nScheduleEnd=000000000000000000\r\n");
}

// Aspect and AVInput come after their sections' keys, only once they are used: a file that never held them
// is written as before while they keep their defaults, and one that holds them keeps them even at 0.
TEST_F(SettingsTest, AspectAndAvInputAreWrittenOnceUsedAndReadBack) {
  load(state);
  EXPECT_EQ(state.aspect, 0);
  EXPECT_EQ(state.avInput, 0);
  saveSettings(state);
  EXPECT_EQ(read().find("Aspect"), std::string::npos);
  EXPECT_EQ(read().find("AVInput"), std::string::npos);

  state.aspect = 2;
  state.avInput = 1;
  saveSettings(state);
  std::string text = read();
  EXPECT_NE(text.find("SettingsY=240\r\nAspect=2\r\n[TV]"), std::string::npos) << text;
  EXPECT_NE(text.find("Saturation=0\r\nAVInput=1\r\n[Capture]"), std::string::npos) << text;

  state.aspect = state.avInput = 0;
  load(state);
  EXPECT_EQ(state.aspect, 2);
  EXPECT_EQ(state.avInput, 1);
  state.aspect = 0;
  state.avInput = 0;
  saveSettings(state);
  text = read();
  EXPECT_NE(text.find("Aspect=0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("AVInput=0\r\n"), std::string::npos) << text;
}

// Hue and the picture dialog's place are written like the other keys of later features: once used.
TEST_F(SettingsTest, HueAndThePictureDialogsPlaceReadBackSigned) {
  load(state);
  saveSettings(state);
  EXPECT_EQ(read().find("Hue"), std::string::npos);
  EXPECT_EQ(read().find("Picture"), std::string::npos);
  write("[Main]\r\nPictureX=-20\r\nPictureY=600\r\n[TV]\r\nHue=-40\r\n");
  load(state);
  EXPECT_EQ(state.hue, -40);
  EXPECT_EQ(state.pictureDialogX, -20);
  EXPECT_EQ(state.pictureDialogY, 600);
  state.hue = 127;
  saveSettings(state);
  EXPECT_NE(read().find("[TV]\r\nHue=127\r\n"), std::string::npos);  // edited in place
}

TEST_F(SettingsTest, SavingKeepsWhatTheProgramDoesNotOwn) {
  write("; edited by hand\r\n[Main]\r\nOSD = 0\r\nMine=yes\r\n[Misc]\r\nCodec=2\r\nAutoName=1\r\n[Other]\r\nkeep=me\r\n");
  load(state);
  snprintf(state.captureFile, sizeof state.captureFile, "D:\\100%%s\\%%n.avi");
  saveSettings(state);
  std::string text = read();
  EXPECT_EQ(text.rfind("; edited by hand\r\n[Main]\r\nOSD = 0\r\nMine=yes\r\nTime=0\r\n", 0), 0u);
  EXPECT_NE(text.find("[Misc]\r\nCodec=2\r\nAutoName=1\r\n[Other]\r\nkeep=me\r\n[TV]\r\n"), std::string::npos);
  EXPECT_NE(text.find("CaptureFile=D:\\100%s\\%n.avi\r\n"), std::string::npos);
}

TEST_F(SettingsTest, MiscIsNeverCreated) {
  load(state);
  state.codecIndex = 3;
  saveSettings(state);
  EXPECT_EQ(read().find("Misc"), std::string::npos);
}

// The page resolves the name; the settings keep what the file held, so a name this build has no table for
// is not lost, and a name past the field's 63 characters is cut, never overrun.
TEST_F(SettingsTest, TheFrequencyTableNameComesBackAsStored) {
  const std::string longName(80, 'x');
  const struct {
    std::string stored, read;
  } cases[] = {
      {"Western Europe", "Western Europe"}, {"Atlantis cable", "Atlantis cable"},
      {"%s%n", "%s%n"}, {longName, longName.substr(0, 63)},
  };
  for (const auto& c : cases) {
    write("[TV]\r\nFrequencyTable=" + c.stored + "\r\n");
    AppState loaded;
    load(loaded);
    EXPECT_EQ(std::string(loaded.frequencyTable), c.read);
    saveSettings(loaded);
    EXPECT_NE(read().find("[TV]\r\nFrequencyTable=" + c.read + "\r\n"), std::string::npos) << c.stored;
  }
}

// The guide's file comes after the Main section's other keys once one was chosen, and is given back whole,
// a "%" and all.
TEST_F(SettingsTest, TheGuideFileIsWrittenOnceChosenAfterTheMainKeys) {
  load(state);
  saveSettings(state);
  EXPECT_EQ(read().find("GuideFile"), std::string::npos);
  const std::string chosen = "D:\\Guides\\100% week.xml.gz";
  snprintf(state.guideFile, sizeof state.guideFile, "%s", chosen.c_str());
  state.aspect = 1;
  saveSettings(state);
  EXPECT_NE(read().find("Aspect=1\r\nGuideFile=" + chosen + "\r\n[TV]"), std::string::npos) << read();
  AppState loaded;
  load(loaded);
  EXPECT_EQ(std::string(loaded.guideFile), chosen);
  loaded.guideFile[0] = '\0';  // given up: the key stays, empty
  saveSettings(loaded);
  EXPECT_NE(read().find("GuideFile=\r\n"), std::string::npos);
}

}  // namespace

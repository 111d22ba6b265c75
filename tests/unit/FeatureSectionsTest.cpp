// The sections of the timers and of the guide's picks, as the settings write and read them: whole lines,
// one rewrite for the whole list, no old timer left behind, and nothing else of the user's touched.
#include "settings/GuideSettings.h"
#include "settings/TimerSettings.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "settings/SettingsFile.h"
#include "tests/unit/SettingsFileFixture.h"

namespace {

using FeatureSectionsTest = SettingsFileFixture;

TEST_F(FeatureSectionsTest, TheTimersSectionIsWrittenInOneRewriteWithoutItsOldLines) {
  // Timer keys count in any case and with leading zeros, so TIMER04 is an old timer and goes.
  // TimerX has no number and stays, as do the comment and Note.
  write("[Timers]\r\n; mine\r\nCount=4\r\nTimer1=a\r\ntimer2=b\r\nTimer3=c\r\nTIMER04=d\r\nTimerX=e\r\nNote=f\r\n"
        "[Main]\r\nOSD=1\r\n");
  SettingsFile file(path().c_str());
  const std::string longLine = "2026-12-26 20:30-22:00; Once; 2; City Two; stay on; Waiting; D:\\" + std::string(400, 'v');
  EXPECT_TRUE(writeTimersSection(file, {{"Count", "2"}, {"Timer1", longLine}, {"Timer2", "B"}}));
  // Three values set and two old timers taken out still cost a single rewrite of the file.
  EXPECT_EQ(file.fileRewrites(), 1u);
  // Lines that remain keep their place and the user's spelling of the key, here timer2.
  EXPECT_EQ(read(), "[Timers]\r\n; mine\r\nCount=2\r\nTimer1=" + longLine +
                        "\r\ntimer2=B\r\nTimerX=e\r\nNote=f\r\n[Main]\r\nOSD=1\r\n");
  // The value of more than 400 characters must come back whole, not cut to a buffer's length.
  EXPECT_EQ(readTimersKey(file, "timer1"), longLine);
  EXPECT_EQ(readTimersKey(file, "Timer3"), std::nullopt);

  EXPECT_TRUE(writeTimersSection(file, {{"Count", "0"}}));
  EXPECT_EQ(read(), "[Timers]\r\n; mine\r\nCount=0\r\nTimerX=e\r\nNote=f\r\n[Main]\r\nOSD=1\r\n");

  // A file that does not exist yet is created with just this section.
  SettingsFile fresh(path("New.ini").c_str());
  EXPECT_TRUE(writeTimersSection(fresh, {{"Count", "1"}, {"Timer1", "A"}}));
  EXPECT_EQ(read("New.ini"), "[Timers]\r\nCount=1\r\nTimer1=A\r\n");
}

TEST_F(FeatureSectionsTest, ATimersSectionThatCannotBeWrittenSaysSo) {
  write("[Timers]\r\nCount=1\r\nTimer1=a\r\n");
  // With the file read-only the rewrite fails; the caller must hear of it and the old timers must
  // still be there in full.
  ASSERT_EQ(chmod(path().c_str(), 0444), 0);
  SettingsFile file(path().c_str());
  EXPECT_FALSE(writeTimersSection(file, {{"Count", "0"}}));
  EXPECT_EQ(read(), "[Timers]\r\nCount=1\r\nTimer1=a\r\n");
}

TEST_F(FeatureSectionsTest, GuidePicksAreKeptByChannelNameAndTakenOutWhenCleared) {
  write("[Channels]\r\nNbChannels=0\r\n");
  SettingsFile file(path().c_str());
  // Without a [Guide] section there is no pick, which is nullopt and not an empty string.
  EXPECT_EQ(readGuidePick(file, "City Two"), std::nullopt);
  EXPECT_TRUE(writeGuidePick(file, "City Two", "city2.example.org"));
  EXPECT_TRUE(writeGuidePick(file, "Harbour Local", "harbour.example.org"));
  EXPECT_EQ(readGuidePick(file, "city two"), "city2.example.org");
  // An empty pick removes the channel's line and leaves the other channel's alone.
  EXPECT_TRUE(writeGuidePick(file, "City Two", ""));
  EXPECT_EQ(readGuidePick(file, "City Two"), std::nullopt);
  EXPECT_EQ(read(), "[Channels]\r\nNbChannels=0\r\n[Guide]\r\nHarbour Local=harbour.example.org\r\n");
}

}  // namespace

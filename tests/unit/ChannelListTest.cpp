#include "channels/ChannelList.h"

#include <string>

#include "base/BoundedText.h"
#include "settings/SettingsFile.h"
#include "channels/Channel.h"
#include "tests/unit/SettingsFileFixture.h"

namespace {

using ChannelListTest = SettingsFileFixture;

std::string names(const ChannelList& list) {
  std::string text;
  for (int32_t i = 0; i < list.count(); ++i) text += std::string(list.get(i)->name()) + ",";
  return text;
}

void fill(ChannelList& list, int tuned) {
  list.add(new Channel("AV", 0));
  for (int i = 1; i <= tuned; ++i) list.add(new Channel(formatText("C%d", i).chars, 4000 + i));
}

TEST(ChannelList, RemoveAndSwapLeaveEntryZeroAndBadIndicesAlone) {
  ChannelList list;
  fill(list, 3);
  for (int32_t index : {0, 4, -1}) list.remove(index);
  for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 4}, std::pair{2, 2}, std::pair{-1, 2}}) list.swap(a, b);
  EXPECT_EQ(names(list), "AV,C1,C2,C3,");
  list.swap(1, 3);
  EXPECT_EQ(names(list), "AV,C3,C2,C1,");
  list.remove(2);
  EXPECT_EQ(names(list), "AV,C3,C1,");
  EXPECT_EQ(list.count(), 3);
}

TEST(ChannelList, AFullListRefusesAndTheCallerKeepsTheChannel) {
  ChannelList list;
  fill(list, 254);
  EXPECT_EQ(list.count(), ChannelList::capacity);
  Channel extra("Extra", 1);
  EXPECT_FALSE(list.add(&extra));
  EXPECT_EQ(list.count(), 255);
  EXPECT_STREQ(list.get(254)->name(), "C254");
}

TEST_F(ChannelListTest, LoadsTheStoredChannels) {
  const struct {
    const char* file;
    const char* expected;  // names, and the text of the entries after entry 0
  } cases[] = {
      {"", "AV,"},
      {"[Channels]\r\nNbChannels=0\r\nCH1=1;A\r\n", "AV,"},
      {"[Channels]\r\nNbChannels=-5\r\nCH1=1;A\r\n", "AV,"},
      {"[Channels]\r\nNbChannels=abc\r\n", "AV,"},
      {"[Channels]\r\nNbChannels=3\r\nCH1=4025;One;1;2;3;4\r\nCH3=0x1F;Three;90\r\n",
       "AV,One,,Three,|4025;One;1;2;3;4|0;;100;100;100;100|31;Three;90;100;100;100"},
      {"[Channels]\r\nNbChannels=1\r\nCH1=\r\n", "AV,,|0;;100;100;100;100"},
      // 63 characters are read: the third percentage is cut to its first digit, the fourth is not reached.
      {"[Channels]\r\nNbChannels=1\r\nCH1=4025;Forty-character channel name for cutting;1000000;2000000;3000000;4\r\n",
       "AV,Forty-character channel name for cutting,|4025;Forty-character channel name for cutting;1000000;2000000;3;100"},
  };
  for (const auto& c : cases) {
    SettingsFile file(write(c.file).c_str());
    ChannelList list;
    list.load(file);
    std::string got = names(list);
    for (int32_t i = 1; i < list.count(); ++i) {
      char text[Channel::textSize];
      list.get(i)->formatText(text);
      got += std::string("|") + text;
    }
    EXPECT_EQ(got, c.expected) << c.file;
  }
}

TEST_F(ChannelListTest, LoadStopsAtTheCapacity) {
  SettingsFile file(write("[Channels]\r\nNbChannels=100000\r\nCH254=1;Last\r\nCH255=2;Beyond\r\n").c_str());
  ChannelList list;
  list.load(file);
  EXPECT_EQ(list.count(), ChannelList::capacity);
  EXPECT_STREQ(list.get(254)->name(), "Last");
}

TEST_F(ChannelListTest, SaveKeepsStaleKeysThatLoadThenIgnores) {
  ChannelList longer;
  fill(longer, 10);
  SettingsFile file(path().c_str());
  longer.save(file);
  EXPECT_EQ(file.fileRewrites(), 1u);
  ChannelList shorter;
  fill(shorter, 4);
  shorter.get(2)->setName("Two;parts");
  shorter.save(file);
  std::string text = read();
  EXPECT_EQ(text.rfind("[Channels]\r\nNbChannels=4\r\nCH1=4001;C1;100;100;100;100\r\nCH2=4002;Two;parts;100;100;100;100\r\n", 0), 0u);
  EXPECT_NE(text.find("CH10=4010;C10;100;100;100;100\r\n"), std::string::npos);
  SettingsFile again(path().c_str());
  ChannelList loaded;
  loaded.load(again);
  EXPECT_EQ(names(loaded), "AV,C1,Two,C3,C4,");
  EXPECT_EQ(loaded.get(2)->volumePercent(), 100);
}

}  // namespace

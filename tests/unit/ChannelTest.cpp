#include "channels/Channel.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string fields(const Channel& c) {
  char text[Channel::textSize];
  c.formatText(text);
  return text;
}

TEST(Channel, ParsesTheTextFormAsTheScanFormatDoes) {
  const struct {
    const char* text;
    const char* expected;  // the channel's text form afterwards
  } cases[] = {
      {"4025;News;90;80;70;60", "4025;News;90;80;70;60"},
      {"  +4025;News;90", "4025;News;90;100;100;100"},      // only frequency, name and volume
      {"4025;News", "4025;News;100;100;100;100"},
      {"010;Octal;0x1F;-0x10;0X1f;-7", "8;Octal;31;-16;31;-7"},  // automatic base
      {"4025;;90;80;70;60", "4025;;100;100;100;100"},      // an empty name stops the reading
      {"4025;A;B;90;80;70", "4025;A;100;100;100;100"},     // a name with a ";" cuts the percentages
      {"4025; Spaced name ;  -3 ; 4", "4025; Spaced name ;-3;100;100;100"},
      {"4025;Line\n;90", "4025;Line;100;100;100;100"},     // the name ends at a line feed
      {"0,NoName", "0;;100;100;100;100"},                  // the default of a missing key
      {"", "0;;100;100;100;100"},
      {"12abc;x", "12;;100;100;100;100"},
      {"08;x", "0;;100;100;100;100"},                      // 8 is no octal digit
      {"0x;x", "0;;100;100;100;100"},                      // "0x" alone is no number
      {"-;x", "0;;100;100;100;100"},
      {"4294967296;W;99999999999;-2147483649;2147483648;0xFFFFFFFF", "0;W;1215752191;2147483647;-2147483648;-1"},
      {"4025;News;90;80;70;60;50", "4025;News;90;80;70;60"},
  };
  for (const auto& c : cases) {
    Channel channel;
    channel.parseText(c.text);
    EXPECT_EQ(fields(channel), c.expected) << c.text;
  }
}

TEST(Channel, FieldsAfterTheStopKeepTheirValues) {
  Channel channel("Old", 5000);
  channel.setSaturationPercent(42);
  channel.parseText("6000;New;1;2");
  EXPECT_EQ(fields(channel), "6000;New;1;2;100;42");
  channel.parseText("7000;;9");
  EXPECT_EQ(fields(channel), "7000;New;1;2;100;42");
}

TEST(Channel, NamesAreHeldToTheirBuffer) {
  std::string longName(400, 'n');
  Channel channel(longName.c_str(), 4025);
  EXPECT_EQ(strlen(channel.name()), 255u);
  std::string line = "4025;" + longName + ";90";
  Channel parsed;
  parsed.parseText(line.c_str());
  EXPECT_EQ(strlen(parsed.name()), 255u);
  EXPECT_EQ(parsed.volumePercent(), 100);  // the name stops at its buffer, so ";90" is not where it is looked for
  char text[Channel::textSize];
  channel.formatText(text);
  EXPECT_EQ(strlen(text), 255u);
}

TEST(Channel, FormatWritesTheNameAsItIs) {
  Channel channel("100% %s; News", -5);
  channel.setVolumePercent(-20);
  channel.setBrightnessPercent(300);
  EXPECT_EQ(fields(channel), "-5;100% %s; News;-20;300;100;100");
}

}  // namespace

// The built-in frequency tables against the published plans, and the look-ups the TV page and the
// settings make over them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "channels/FrequencyTableLookup.h"
#include "channels/FrequencyTables.h"

namespace {

const FrequencyTable& table(const char* name) {
  const int index = findFrequencyTable(name);
  EXPECT_GE(index, 0) << name;
  return *frequencyTable(index < 0 ? 0 : index);
}

TEST(FrequencyTables, EveryTableHasUniqueNamesAndCarriersInTheTunersRange) {
  ASSERT_EQ(frequencyTableCount(), 15);
  for (int i = 0; i < frequencyTableCount(); ++i) {
    const FrequencyTable& t = *frequencyTable(i);
    std::set<std::string> names;
    for (int c = 0; c < t.count; ++c) {
      EXPECT_TRUE(names.insert(t.channels[c].name).second) << t.name << " " << t.channels[c].name;
      EXPECT_GE(t.channels[c].frequency, 4000) << t.name << " " << t.channels[c].name;
      EXPECT_LE(t.channels[c].frequency, 96000) << t.name << " " << t.channels[c].name;
    }
    EXPECT_EQ(findFrequencyTable(t.name), i) << t.name;
    EXPECT_STRNE(t.plan, "") << t.name;
  }
  EXPECT_EQ(frequencyTable(-1), nullptr);
  EXPECT_EQ(frequencyTable(frequencyTableCount()), nullptr);
}

// The band edges of each plan, where a wrong raster or start shows first.
TEST(FrequencyTables, CarriersOfThePublishedPlans) {
  const struct {
    const char* table;
    int count;
    const char* channel;
    int32_t frequency;
  } cases[] = {
      {"Western Europe", 60, "E2", 4825},       {"Western Europe", 60, "E5", 17525},
      {"Western Europe", 60, "E12", 22425},     {"Western Europe", 60, "E21", 47125},
      {"Western Europe", 60, "E69", 85525},     {"Western Europe cable", 41, "S1", 10525},
      {"Western Europe cable", 41, "S11", 23125}, {"Western Europe cable", 41, "S21", 30325},
      {"Western Europe cable", 41, "S41", 46325}, {"France", 58, "3", 6050},
      {"France", 58, "5", 17600},               {"France", 58, "10", 21600},
      {"UK and Ireland", 59, "B", 5375},        {"UK and Ireland", 59, "J", 22325},
      {"UK and Ireland", 59, "68", 84725},      {"Eastern Europe", 61, "R1", 4975},
      {"Eastern Europe", 61, "R5", 9325},       {"Eastern Europe", 61, "R12", 22325},
      {"Eastern Europe", 61, "21", 47125},      {"Italy", 59, "C", 8225},
      {"Italy", 59, "E", 18375},                {"Italy", 59, "H2", 22425},
      {"Australia", 57, "5A", 13825},           {"Australia", 57, "9A", 20325},
      {"Australia", 57, "12", 22425},           {"Australia", 57, "28", 52725},
      {"Australia", 57, "69", 81425},           {"New Zealand", 60, "1", 4525},
      {"New Zealand", 60, "11", 22425},         {"US broadcast", 68, "2", 5525},
      {"US broadcast", 68, "5", 7725},          {"US broadcast", 68, "13", 21125},
      {"US broadcast", 68, "14", 47125},        {"US broadcast", 68, "69", 80125},
      {"US cable", 125, "1", 7325},             {"US cable", 125, "14", 12125},
      {"US cable", 125, "23", 21725},           {"US cable", 125, "95", 9125},
      {"US cable", 125, "100", 64925},          {"US cable", 125, "125", 79925},
      {"US cable HRC", 125, "2", 5400},         {"US cable HRC", 125, "5", 7800},
      {"US cable HRC", 125, "125", 79804},      {"US cable IRC", 125, "5", 7925},
      {"US cable IRC", 125, "6", 8525},         {"US cable IRC", 125, "7", 17525},
      {"Japan", 62, "1", 9125},                 {"Japan", 62, "7", 18925},
      {"Japan", 62, "8", 19325},                {"Japan", 62, "13", 47125},
      {"Japan", 62, "62", 76525},               {"Japan cable", 63, "C13", 10925},
      {"Japan cable", 63, "C22", 16525},        {"Japan cable", 63, "C23", 22325},
      {"Japan cable", 63, "C63", 46325},        {"China", 68, "DS5", 8525},
      {"China", 68, "DS6", 16825},              {"China", 68, "DS24", 55925},
      {"China", 68, "DS25", 60725},             {"China", 68, "DS68", 95125},
  };
  for (const auto& c : cases) {
    const FrequencyTable& t = table(c.table);
    EXPECT_EQ(t.count, c.count) << c.table;
    EXPECT_EQ(planChannelFrequency(t, c.channel), c.frequency) << c.table << " " << c.channel;
  }
}

TEST(FrequencyTables, TablesAreFoundByNameAndNoneIsNoTable) {
  EXPECT_EQ(findFrequencyTable("western europe"), findFrequencyTable("Western Europe"));
  EXPECT_EQ(findFrequencyTable(" China "), findFrequencyTable("China"));
  for (const char* none : {"None", "", "Mars", "Western", "Western Europe cable x"})
    EXPECT_EQ(findFrequencyTable(none), -1) << none;
}

TEST(FrequencyTables, TheFrequencyFieldReadsANameANumberOrNeither) {
  const FrequencyTable& europe = table("Western Europe");
  const FrequencyTable& usCable = table("US cable");
  const struct {
    const FrequencyTable& table;
    const char* text;
    FrequencyEntry::Kind kind;
    int32_t frequency;
  } cases[] = {
      {europe, "E5", FrequencyEntry::channel, 17525},   {europe, " e39 ", FrequencyEntry::channel, 61525},
      {europe, "17525", FrequencyEntry::number, 0},     {europe, "", FrequencyEntry::number, 0},
      {europe, "-40", FrequencyEntry::number, 0},       {europe, "E13", FrequencyEntry::unknown, 0},
      {europe, "E", FrequencyEntry::unknown, 0},        {europe, "E5 E6", FrequencyEntry::unknown, 0},
      {europe, "-", FrequencyEntry::unknown, 0},        {europe, "%s%n", FrequencyEntry::unknown, 0},
      {usCable, "95", FrequencyEntry::channel, 9125},   {usCable, "126", FrequencyEntry::number, 0},
  };
  for (const auto& c : cases) {
    const FrequencyEntry entry = readFrequencyEntry(c.table, c.text);
    EXPECT_EQ(entry.kind, c.kind) << c.text;
    if (c.kind == FrequencyEntry::channel) {
      EXPECT_EQ(entry.frequency, c.frequency) << c.text;
    }
  }
}

}  // namespace

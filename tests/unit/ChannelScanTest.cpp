// The channel scan's walk on the virtual card, with its built-in stations (five on the Western Europe plan
// and "Harbour Local" off it at 183.90 MHz): the full band and a table, what the report is told, stations
// already listed, a stop and a full list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "card/TvCard.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "channels/FrequencyTableLookup.h"
#include "channels/FrequencyTables.h"
#include "channels/ScanPlan.h"
#include "channels/ScanRun.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/VirtualCardControl.h"

namespace {

constexpr int32_t philipsPalBG = 3;
using Station = std::pair<std::string, int32_t>;

// The page's part as the tests need it: a list the stations go into and everything it was told.
class ListReport : public ScanReport {
 public:
  ListReport() { list.add(new Channel("AV", 0)); }
  void progress(int position, const Text& status) override {
    positions.push_back(position);
    statuses.emplace_back(status.chars);
  }
  Append found(uint32_t frequency, const char* name, bool onlyIfNew) override {
    if (onlyIfNew && stationListed(list, static_cast<int32_t>(frequency))) return Append::listed;
    const std::string given = name ? name : "Channel" + std::to_string(list.count());
    auto channel = std::make_unique<Channel>(given.c_str(), static_cast<int32_t>(frequency));
    if (!list.add(channel.get())) return Append::full;
    channel.release();
    return Append::added;
  }
  void ended(int found, bool full) override { endings.emplace_back(found, full); }

  std::vector<Station> appended(int from = 1) const {
    std::vector<Station> stations;
    for (int i = from; i < list.count(); ++i) stations.emplace_back(list.get(i)->name(), list.get(i)->frequency());
    return stations;
  }

  ChannelList list;
  std::vector<int> positions;
  std::vector<std::string> statuses;
  std::vector<std::pair<int, bool>> endings;
};

class ChannelScan : public testing::Test {
 protected:
  ChannelScan() : control("[card]\ndevices = 878\n") {
    fake::reset();
    card.setTunerType(philipsPalBG);
  }
  int scan(const ScanPlan& plan, ListReport& report, const FineTune& fineTune = {}) {
    running = 1;
    return runScan(plan, fineTune ? fineTune : [this](uint32_t f) { return card.fineTune(f); }, report, running);
  }
  static const FrequencyTable& westernEurope() { return *frequencyTable(findFrequencyTable("Western Europe")); }

  VirtualCardControl control;
  TvCard card;
  std::atomic<int32_t> running{0};
};

const std::vector<Station> planStations = {
    {"E3", 5525}, {"E5", 17525}, {"E10", 21025}, {"E21", 47125}, {"E39", 61525}};

TEST_F(ChannelScan, TheWesternEuropeTableFindsTheFivePlanStationsByTheirNames) {
  ListReport report;
  EXPECT_EQ(scan(ScanPlan::overTable(westernEurope()), report), 5);
  EXPECT_EQ(report.appended(), planStations);
  ASSERT_EQ(report.positions.size(), 60u);
  EXPECT_EQ(report.positions.front(), 1);
  EXPECT_EQ(report.positions.back(), 60);
  EXPECT_EQ(report.statuses.front(), "Scanning E2   (0 channels found)");
  EXPECT_EQ(report.statuses[4], "Scanning E6   (2 channels found)");
  EXPECT_EQ(report.statuses.back(), "Scanning E69   (5 channels found)");
  EXPECT_EQ(report.endings, (std::vector<std::pair<int, bool>>{{5, false}}));
  EXPECT_EQ(running, 0);
}

TEST_F(ChannelScan, TheFullBandFindsAllSixAsNumberedChannels) {
  ListReport report;
  const ScanPlan plan = ScanPlan::fullBand();
  EXPECT_EQ(plan.count(), 911);
  EXPECT_EQ((std::pair<int, int>{plan.progressLow(), plan.progressHigh()}), (std::pair<int, int>{40, 950}));
  EXPECT_EQ(scan(plan, report), 6);
  EXPECT_EQ(report.appended(), (std::vector<Station>{{"Channel1", 5525}, {"Channel2", 17525}, {"Channel3", 18387},
                                                      {"Channel4", 21025}, {"Channel5", 47125}, {"Channel6", 61525}}));
  EXPECT_EQ(report.statuses.front(), "Scanning 40 Mhz   (0 channels found)");
  EXPECT_EQ(report.statuses.back(), "Scanning 950 Mhz   (6 channels found)");
  EXPECT_EQ(report.positions.back(), 950);
  // The full band appends a station found again, as it always has.
  EXPECT_EQ(scan(plan, report), 6);
  EXPECT_EQ(report.list.count(), 13);
}

TEST_F(ChannelScan, ATableScanAppendsNoStationWithin1MhzOfAListedChannel) {
  ListReport report;
  report.list.add(new Channel("Mine", 17624));   // 0.99 MHz above E5: the same station
  report.list.add(new Channel("Near", 21125));   // 1 MHz above E10: another one
  EXPECT_EQ(scan(ScanPlan::overTable(westernEurope()), report), 5);
  EXPECT_EQ(report.appended(3),
            (std::vector<Station>{{"E3", 5525}, {"E10", 21025}, {"E21", 47125}, {"E39", 61525}}));
  // A second run finds them all again and appends none of them.
  EXPECT_EQ(scan(ScanPlan::overTable(westernEurope()), report), 5);
  EXPECT_EQ(report.list.count(), 7);
  EXPECT_EQ(report.endings.back(), (std::pair<int, bool>{5, false}));
}

TEST_F(ChannelScan, AStopLetsTheSearchInProgressFinishAndEnds) {
  ListReport report;
  std::vector<uint32_t> searched;
  scan(ScanPlan::overTable(westernEurope()), report, [&](uint32_t f) {
    searched.push_back(f);
    if (f == 17525) running = 0;  // the Scan button clicked during the search on E5
    return card.fineTune(f);
  });
  EXPECT_EQ(searched, (std::vector<uint32_t>{4825, 5525, 6225, 17525}));
  EXPECT_EQ(report.appended(), (std::vector<Station>{{"E3", 5525}, {"E5", 17525}}));
  EXPECT_EQ(report.endings, (std::vector<std::pair<int, bool>>{{2, false}}));
}

TEST_F(ChannelScan, AFullListEndsTheScanAtTheRefusal) {
  ListReport report;
  while (report.list.count() < ChannelList::capacity - 1) report.list.add(new Channel("Old", 90000));
  std::vector<uint32_t> searched;
  scan(ScanPlan::overTable(westernEurope()), report, [&](uint32_t f) {
    searched.push_back(f);
    return card.fineTune(f);
  });
  EXPECT_EQ(report.list.get(ChannelList::capacity - 1)->name(), std::string("E3"));
  EXPECT_EQ(searched.back(), 17525u);  // E5 was refused: nothing after it was searched
  EXPECT_EQ(report.endings, (std::vector<std::pair<int, bool>>{{1, true}}));
}

TEST(StationListed, LessThan1MhzFromATunerChannelAndNeverTheExternalInput) {
  ChannelList list;
  list.add(new Channel("AV", 0));
  EXPECT_FALSE(stationListed(list, 0));
  list.add(new Channel("One", 17525));
  for (int32_t f : {17525, 17426, 17624}) EXPECT_TRUE(stationListed(list, f)) << f;
  for (int32_t f : {17425, 17625, 0}) EXPECT_FALSE(stationListed(list, f)) << f;
}

}  // namespace

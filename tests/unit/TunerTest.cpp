// The tuner on the virtual card: its table, address choice, divider and band bytes on the wire, and the
// fine-tuning search against stations on and off the raster.
#include <gtest/gtest.h>

#include <cstdio>

#include "card/TvCard.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/VirtualCardControl.h"

namespace {

constexpr int32_t philipsPalI = 4;
constexpr int32_t temicPalBG = 6;

// 183.90 MHz lies between raster points: 2942.4 steps, so the tuner is on it at divider 623 + 2942.
constexpr char offRasterStation[] = "[stations]\nstation = 18390, 494, Harbour\n";

class Tuner : public testing::Test {
 protected:
  explicit Tuner(const std::string& extra = offRasterStation)
      : control("[card]\ndevices = 878\n[tuner]\naddress = 0xC0\nif = 623\n" + extra) {
    card.setTunerType(philipsPalI);
    control.clearLog();
  }
  // Waits of 150 ms on the fake clock, which moves 1 ms at every read.
  uint32_t waitsSince(uint32_t start) { return (platform::milliseconds() - start) / 151; }

  VirtualCardControl control;
  TvCard card;
};

TEST_F(Tuner, TunePutsTheDividerThenTheBandWordOnTheWire) {
  EXPECT_TRUE(card.tune(4025));  // 623 + 644 = 0x04F3
  EXPECT_EQ(control.log("I2C"), (std::vector<std::string>{"I2C C0+ 04+ F3+", "I2C C0+ 8E+ A0+"}));
  EXPECT_EQ(control.state().tunerDivider, 0x04F3u);
  EXPECT_EQ(control.state().tunerBandWord, 0x8EA0u);
  EXPECT_EQ(control.picture().tunedFrequency, 4025u);
}

TEST_F(Tuner, BandLimitsBelongToTheLowerBand) {
  const struct {
    int32_t row;
    uint32_t frequency;
    uint16_t band;
  } cases[] = {
      {philipsPalI, 14025, 0x8EA0}, {philipsPalI, 14032, 0x8E90},  // 2244 steps, then 2245
      {philipsPalI, 46325, 0x8E90}, {philipsPalI, 46332, 0x8E30},  // 7412, then 7413
      {1, 16200, 0x8EA7},           {1, 16207, 0x8E97},            // 2592, then 2593
      {2, 14025, 0x8EA0},           {2, 46332, 0x8E30},            // row 2 as the PAL I row
      {temicPalBG, 14025, 0x8E02},  {temicPalBG, 14032, 0x8E04},   {temicPalBG, 90000, 0x8E01},
      {0, 4025, 0x0000},
  };
  for (const auto& c : cases) {
    card.setTunerType(c.row);
    EXPECT_EQ(card.bandWord(c.frequency), c.band) << "row " << c.row << " at " << c.frequency;
  }
}

// Each row's divider and band bytes on the wire at both band limits and one step past each. A frequency
// just above a step count's own (floor(steps x 6.25) + 1, in 10 kHz) keeps the fraction of its steps clear
// of any rounding. The alternative address brings the 0xC2 rows to the tuner at 0xC0.
TEST_F(Tuner, EveryRowSendsItsBandAtBothLimitsAndOneStepPast) {
  const struct {
    int32_t row;
    uint32_t ifSteps, lowLimit, midLimit;
    uint16_t low, mid, high;
  } rows[] = {
      {0, 0, 0, 0, 0x0000, 0x0000, 0x0000},           {1, 623, 2592, 7156, 0x8EA7, 0x8E97, 0x8E37},
      {2, 623, 2244, 7412, 0x8EA0, 0x8E90, 0x8E30},   {3, 623, 2592, 7156, 0x8EA0, 0x8E90, 0x8E30},
      {4, 623, 2244, 7412, 0x8EA0, 0x8E90, 0x8E30},   {5, 732, 2516, 7220, 0x8EA0, 0x8E90, 0x8E30},
      {6, 623, 2244, 7412, 0x8E02, 0x8E04, 0x8E01},   {7, 623, 2720, 7200, 0x8E02, 0x8E04, 0x8E01},
      {8, 732, 2516, 7412, 0x8E02, 0x8E04, 0x8E01},   {9, 732, 2516, 7412, 0x8EA0, 0x8E90, 0x8E30},
      {10, 732, 2196, 6164, 0x8E01, 0x8E02, 0x8E08},  {11, 732, 2196, 6164, 0x8E02, 0x8E02, 0x8E08},
  };
  auto message = [](uint32_t word) {
    char text[32];
    std::snprintf(text, sizeof text, "I2C C0+ %02X+ %02X+", word >> 8 & 0xFF, word & 0xFF);
    return std::string(text);
  };
  for (const auto& r : rows) {
    card.setTunerType(r.row);
    card.setAltAddress(r.row == 0 || r.row >= temicPalBG);
    const struct {
      uint32_t steps;
      uint16_t band;
    } points[] = {{r.lowLimit, r.low}, {r.lowLimit + 1, r.mid}, {r.midLimit, r.mid}, {r.midLimit + 1, r.high}};
    for (const auto& p : points) {
      const uint32_t frequency = p.steps * 625 / 100 + 1;
      control.clearLog();
      EXPECT_TRUE(card.tune(frequency)) << "row " << r.row;
      EXPECT_EQ(control.log("I2C"), (std::vector<std::string>{message(r.ifSteps + p.steps), message(p.band)}))
          << "row " << r.row << " at " << p.steps << " steps";
    }
  }
}

TEST_F(Tuner, AlternativeAddressSwapsThePhilipsAndTemicAddresses) {
  for (int32_t row = 0; row < card.tunerCount(); ++row) {
    card.setTunerType(row);
    card.setAltAddress(0);
    int32_t normal = row == 0 ? 0x00 : row <= 5 ? 0xC0 : 0xC2;
    EXPECT_EQ(card.i2cAddress(), normal) << card.tunerName(row);
    card.setAltAddress(1);
    EXPECT_EQ(card.i2cAddress(), row >= 1 && row <= 5 ? 0xC2 : 0xC0) << card.tunerName(row);
  }
  card.setTunerType(12);  // outside the table: nothing changes
  card.setTunerType(-1);
  EXPECT_EQ(card.tunerType(), 11);
  EXPECT_EQ(card.tunerCount(), 12);
  EXPECT_STREQ(card.tunerName(2), "Philips SECAM (2)");
}

TEST_F(Tuner, ConversionsBothDropTheFraction) {
  EXPECT_EQ(card.dividerToFrequency(623 + 643), 4018u);
  EXPECT_TRUE(card.tune(4018));
  EXPECT_EQ(control.state().tunerDivider, 623u + 642u);
}

TEST_F(Tuner, RowNoneStillSendsBothMessagesToItsAddress) {
  card.setTunerType(0);
  card.setAltAddress(1);
  EXPECT_TRUE(card.tune(4025));  // address 0xC0, divider 644, band word 0
  EXPECT_EQ(control.log("I2C"), (std::vector<std::string>{"I2C C0+ 02+ 84+", "I2C C0+ 00+ 00+"}));
}

TEST_F(Tuner, SilentTunerFailsAfterTheFirstMessage) {
  card.setTunerType(temicPalBG);  // 0xC2: nobody there
  EXPECT_FALSE(card.tune(4025));
  EXPECT_EQ(control.log("I2C").size(), 1u);
  uint32_t start = platform::milliseconds();
  EXPECT_EQ(card.fineTune(4025), -1);
  EXPECT_EQ(waitsSince(start), 0u);
}

class TunerOnRaster : public Tuner {
 protected:
  TunerOnRaster() : Tuner("[stations]\nstation = 17525, 440, Two\n") {}
};

TEST_F(TunerOnRaster, FineTuneLocksOnTheFirstReadAfterOneWait) {
  uint32_t start = platform::milliseconds();
  EXPECT_EQ(card.fineTune(17525), 17525);
  EXPECT_EQ(waitsSince(start), 1u);
  EXPECT_EQ(control.log("I2C").size(), 3u);  // divider, band, one status read
}

// The dividers sent to the tuner, in order, from messages like "I2C C0+ 0D+ F3+".
std::vector<uint32_t> dividersSent(const VirtualCardControl& control) {
  std::vector<uint32_t> dividers;
  for (const std::string& line : control.log("I2C")) {
    unsigned high = 0, low = 0;
    if (std::sscanf(line.c_str(), "I2C C0+ %2x+ %2x+", &high, &low) == 2 && high < 0x80)
      dividers.push_back(high << 8 | low);
  }
  return dividers;
}

TEST_F(Tuner, FineTuneWalksOntoAnOffRasterStationFromEitherSide) {
  const struct {
    uint32_t frequency;
    std::vector<uint32_t> dividers;  // the first programming, then each correction
  } cases[] = {
      {18425, {3571, 3570, 3569, 3568, 3567, 3566, 3565}},  // 2948 steps: from six above, to the window's edge
      {18375, {3563, 3564, 3565}},                          // 2940 steps: from below
  };
  for (const auto& c : cases) {
    control.clearLog();
    EXPECT_EQ(card.fineTune(c.frequency), 18387) << c.frequency;  // 2942 steps, fraction dropped
    EXPECT_EQ(dividersSent(control), c.dividers) << c.frequency;
    EXPECT_EQ(control.picture().signal, 100) << c.frequency;
    EXPECT_STREQ(control.picture().stationName, "Harbour");
  }
}

TEST_F(Tuner, FineTuneGivesUpWithNoStationNear) {
  uint32_t start = platform::milliseconds();
  EXPECT_EQ(card.fineTune(17525), -1);  // AFC value 4: nothing within reach
  EXPECT_EQ(waitsSince(start), 1u);
}

class TunerWithoutSignal : public Tuner {
 protected:
  TunerWithoutSignal() : Tuner("[tuner]\nsignal = off\n[stations]\nstation = 17525, 440, Two\n") {}
};

TEST_F(TunerWithoutSignal, FineTuneGivesUpAfterTenReads) {
  uint32_t start = platform::milliseconds();
  EXPECT_EQ(card.fineTune(17525), -1);
  EXPECT_EQ(waitsSince(start), 10u);
  EXPECT_EQ(control.log("I2C").size(), 12u);
}

TEST(TunerWithoutLibrary, TuneSucceedsAndFineTuneWaitsTenTimes) {
  VirtualCardControl::useLibraryFolder(testing::TempDir() + "no-such-folder");
  TvCard card;
  card.setTunerType(philipsPalI);
  EXPECT_TRUE(card.tune(4025));
  uint32_t start = platform::milliseconds();
  EXPECT_EQ(card.fineTune(4025), -1);
  EXPECT_EQ((platform::milliseconds() - start) / 151, 10u);
  VirtualCardControl::useLibraryFolder("");
}

}  // namespace

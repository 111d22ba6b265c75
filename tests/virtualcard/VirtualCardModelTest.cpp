// The virtual card's own model: the I2C slave at the level of its lines, the tuner's AFC answers, the
// configuration and the register window's rules for accesses it must not honour.
#include <gtest/gtest.h>

#include "virtualcard/core/CardSettings.h"
#include "virtualcard/core/I2cSlave.h"
#include "virtualcard/core/VirtualCard.h"
#include "virtualcard/core/VirtualTuner.h"

namespace {

struct RecordingTarget : vc::I2cTarget {
  bool answers(uint8_t address) const override { return address == 0xC0; }
  void received(const std::vector<uint8_t>& bytes) override { writes.push_back(bytes); }
  uint8_t nextReadByte() override { return reply; }
  std::vector<std::vector<uint8_t>> writes;
  uint8_t reply = 0xA5;
};

// Drives the slave with the line states a master writes: bit 1 the clock, bit 0 the data.
class Slave : public testing::Test {
 protected:
  void lines(std::initializer_list<int> states) {
    for (int s : states) slave.masterDrives((s & 2) != 0, (s & 1) != 0);
  }
  void start() { lines({1, 3, 2, 0}); }
  void stop() { lines({0, 2, 3}); }
  // Returns the data line as seen with the clock high on the ninth clock.
  bool sendByte(uint8_t byte) {
    lines({0});
    for (int bit = 7; bit >= 0; --bit) lines((byte >> bit) & 1 ? std::initializer_list<int>{1, 3, 1}
                                                                 : std::initializer_list<int>{0, 2, 0});
    lines({1, 3});
    bool high = slave.dataLine();
    lines({1});
    return high;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const vc::I2cMessage& m : messages) out.push_back(m.text());
    return out;
  }

  RecordingTarget target;
  std::vector<vc::I2cMessage> messages;
  vc::I2cSlave slave{target, [this](const vc::I2cMessage& m) { messages.push_back(m); }};
};

TEST_F(Slave, AcknowledgesItsAddressAndTakesTheWholeWriteAtTheStop) {
  start();
  EXPECT_FALSE(sendByte(0xC0));  // held low: acknowledged
  EXPECT_FALSE(sendByte(0x04));
  EXPECT_FALSE(sendByte(0xF3));
  EXPECT_TRUE(target.writes.empty());
  stop();
  EXPECT_EQ(texts(), std::vector<std::string>{"C0+ 04+ F3+"});
  EXPECT_EQ(target.writes, (std::vector<std::vector<uint8_t>>{{0x04, 0xF3}}));
  EXPECT_TRUE(slave.dataLine());
}

TEST_F(Slave, LeavesOtherAddressesUnansweredButStillDecodesThem) {
  start();
  EXPECT_TRUE(sendByte(0xC2));
  EXPECT_TRUE(sendByte(0x01));
  stop();
  EXPECT_EQ(texts(), std::vector<std::string>{"C2- 01-"});
  EXPECT_TRUE(target.writes.empty());
}

TEST_F(Slave, ShiftsItsByteOutOnAReadUntilTheMasterStopsAcknowledging) {
  start();
  EXPECT_FALSE(sendByte(0xC1));
  uint8_t read = 0;
  lines({1});
  for (int bit = 7; bit >= 0; --bit) {
    lines({3});
    if (slave.dataLine()) read |= static_cast<uint8_t>(1 << bit);
    lines({1});
  }
  lines({1, 3, 1});  // no acknowledge: the last byte
  stop();
  EXPECT_EQ(read, 0xA5);
  EXPECT_EQ(texts(), std::vector<std::string>{"C1+ A5-"});
}

TEST_F(Slave, MarksMessagesCutShortAndTakesNothingFromThem) {
  start();
  sendByte(0xC0);
  lines({0, 1, 3, 1, 0, 2, 0});  // two bits of a byte
  start();                       // a new start before the stop
  sendByte(0xC0);
  sendByte(0x12);
  lines({0, 2, 0});
  stop();
  EXPECT_EQ(texts(), (std::vector<std::string>{"C0+ partial:2 restart", "C0+ 12+ partial:1"}));
  EXPECT_TRUE(target.writes.empty());
}

TEST_F(Slave, BothLinesChangingAtOnceNeverMakeAConditionByThemselves) {
  lines({1, 2, 1, 2, 3, 0, 3});  // the data line always moves as the clock moves
  EXPECT_TRUE(messages.empty());
}

TEST(VirtualTuner, AfcPointsTowardsTheNearestStationWithinSixSteps) {
  vc::CardSettings settings = vc::CardSettings::from(vc::Config::parse("[stations]\nstation = 17525, 440, Two\n"));
  vc::VirtualTuner tuner(settings);
  const uint32_t on = 623 + 2804;  // 175.25 MHz
  const struct {
    int offset;
    uint8_t status;
  } cases[] = {{-7, 0x44}, {-6, 0x43}, {-1, 0x43}, {0, 0x42}, {1, 0x41}, {2, 0x40}, {6, 0x40}, {7, 0x44}};
  for (const auto& c : cases) {
    uint32_t divider = on + static_cast<uint32_t>(c.offset);
    tuner.received({static_cast<uint8_t>(divider >> 8), static_cast<uint8_t>(divider), 0x8E, 0x90});
    EXPECT_EQ(tuner.status(), c.status) << c.offset;
  }
  EXPECT_EQ(tuner.bandWord(), 0x8E90u);
  settings.signal = false;
  EXPECT_EQ(tuner.status() & vc::tunerStatus::FL, 0);
}

TEST(CardSettings, ReadsItsKeysAndFallsBackOnNonsense) {
  vc::CardSettings s = vc::CardSettings::from(vc::Config::parse(
      "[card]\ndevices = 849; 999, x, 878\nmap = FAIL\nlog = card.log\n"
      "[tuner]\naddress = none\nif = 99999\nsignal = off\n"
      "[stations]\nstation = 18390, 494, Harbour, Local\nstation = nonsense\nstation = 5525, 330, "
      "A name much longer than the thirty-one characters\n"));
  EXPECT_EQ(s.devices, (std::vector<uint32_t>{849, 878}));
  EXPECT_TRUE(s.mapFails);
  EXPECT_EQ(s.logPath, "card.log");
  EXPECT_FALSE(s.tunerPresent);
  EXPECT_EQ(s.tunerIfSteps, 623u);
  EXPECT_FALSE(s.signal);
  ASSERT_EQ(s.stations.size(), 2u);
  EXPECT_EQ(s.stations[0].name, "Harbour, Local");
  EXPECT_EQ(s.stations[1].name.size(), vc::stationNameMax);

  vc::CardSettings defaults = vc::CardSettings::from(vc::Config::parse(""));
  EXPECT_EQ(defaults.devices, std::vector<uint32_t>{878});
  EXPECT_EQ(defaults.tunerAddress, 0xC0);
  EXPECT_GE(defaults.stations.size(), 5u);
}

// The hue register can power on away from the chip's 0, so that a start writing it shows.
TEST(VirtualCard, HueRegisterPowersOnAtTheConfiguredValue) {
  const struct {
    const char* config;
    uint32_t hue;
  } cases[] = {
      {"", 0}, {"[card]\nhue = 0x30\n", 0x30}, {"[card]\nhue = 200\n", 200}, {"[card]\nhue = 256\n", 0},
      {"[card]\nhue = -1\n", 0}, {"[card]\nhue = warm\n", 0},
  };
  for (const auto& c : cases) {
    vc::VirtualCard card(vc::CardSettings::from(vc::Config::parse(c.config)), "");
    uint32_t base = 0, size = 0, extra = 0;
    ASSERT_EQ(card.pciGetHardwareResources(0x109E, 878, &base, &size, &extra), 0u);
    ASSERT_NE(card.memoryMap(base, size), 0u);
    EXPECT_EQ(card.memoryRead(0x03C), c.hue) << c.config;
    card.memoryWrite(0x03C, 0x11);
    card.reset();
    ASSERT_EQ(card.pciGetHardwareResources(0x109E, 878, &base, &size, &extra), 0u);
    ASSERT_NE(card.memoryMap(base, size), 0u);
    EXPECT_EQ(card.memoryRead(0x03C), c.hue) << c.config << " after a reset";
  }
}

TEST(VirtualCard, NeverTouchesAWindowThatIsNotMappedOrAnOffsetOutsideIt) {
  vc::VirtualCard card(vc::CardSettings::from(vc::Config::parse("")), "");
  card.memoryWrite(0x028, 0x12);
  EXPECT_EQ(card.memoryRead(0x028), 0u);
  uint32_t base = 0, size = 0, extra = 0;
  EXPECT_NE(card.pciGetHardwareResources(0x109E, 878, nullptr, &size, &extra), 0u);
  ASSERT_EQ(card.pciGetHardwareResources(0x109E, 878, &base, &size, &extra), 0u);
  EXPECT_EQ(card.memoryMap(base + 0x1000, size), 0u);  // not a window the search gave
  ASSERT_NE(card.memoryMap(base, size), 0u);
  for (uint32_t offset : {0x1000u, 0xFFFFFFFCu, 0x029u}) {
    card.memoryWrite(offset, 1);
    EXPECT_EQ(card.memoryRead(offset), 0u) << offset;
  }
  EXPECT_EQ(card.memoryRead(0x028), 0u);  // the early write was dropped
  card.memoryUnmap(base, size);
  EXPECT_EQ(card.memoryRead(0x004), 0u);
  VirtualCardState state{};
  card.state(state);
  EXPECT_EQ(state.droppedAccesses, 9u);
  EXPECT_EQ(state.registerWrites, 0u);
  EXPECT_EQ(state.registerReads, 1u);
  EXPECT_EQ(state.mappedDevice, 0u);
}

}  // namespace

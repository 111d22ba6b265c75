// The I2C master's line sequences, as the values written to the I2C register, and its messages as the
// virtual card's slave decodes them.
#include <gtest/gtest.h>

#include "card/I2cBus.h"
#include "card/Registers.h"
#include "card/TvCard.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/VirtualCardControl.h"

namespace {

// "R" stands for a read of the I2C register between the writes.
std::vector<std::string> busEvents(const VirtualCardControl& control) {
  std::vector<std::string> events;
  for (const std::string& line : control.log()) {
    if (line.rfind("W 110 ", 0) == 0) events.push_back(std::to_string(std::stoul(line.substr(6), nullptr, 16)));
    if (line.rfind("R 110 ", 0) == 0) events.push_back("R");
  }
  return events;
}

class I2cBus : public testing::Test {
 protected:
  VirtualCardControl control{
      "[card]\ndevices = 878\n[tuner]\naddress = 0xC2\n[stations]\nstation = 17525, 440, Two\n"};
  TvCard card;
  void SetUp() override { control.clearLog(); }
};

TEST_F(I2cBus, SendByteClocksEightBitsMostSignificantFirstThenReadsTheAcknowledge) {
  uint32_t yieldsBefore = fake::yieldCount();
  i2cSendByte(0xC2);
  const std::vector<std::string> expected = {"0", "1", "3", "1", "1", "3", "1", "0", "2", "0", "0", "2", "0",
                                             "0", "2", "0", "0", "2", "0", "1", "3", "1", "0", "2", "0", "1",
                                             "3", "R", "1"};
  EXPECT_EQ(busEvents(control), expected);
  EXPECT_EQ(fake::yieldCount() - yieldsBefore, 28u * 5u);  // five yields after every write
}

TEST_F(I2cBus, StartAndStopMakeTheirConditionsWithTheClockHigh) {
  i2cStart();
  i2cStop();
  EXPECT_EQ(busEvents(control), (std::vector<std::string>{"1", "3", "2", "0", "0", "2", "3"}));
  EXPECT_EQ(control.log("I2C"), std::vector<std::string>{"I2C"});  // an empty message
}

TEST_F(I2cBus, ReadOneSamplesDataAfterEachRisingClockAndNacksTheLastByte) {
  card.setTunerType(6);  // Temic: 0xC2
  ASSERT_TRUE(card.tune(17525));
  control.clearLog();
  EXPECT_EQ(i2cReadOne(0xC3), 0x42u);  // locked, AFC on the station
  std::vector<std::string> events = busEvents(control);
  // Start, the address byte with its acknowledge, then eight times: clock high, read, clock low.
  std::vector<std::string> reading(events.begin() + 4 + 29, events.end());
  std::vector<std::string> expected = {"1"};
  for (int bit = 0; bit < 8; ++bit) expected.insert(expected.end(), {"3", "R", "1"});
  expected.insert(expected.end(), {"1", "3", "1", "0", "2", "3"});  // no acknowledge, stop
  EXPECT_EQ(reading, expected);
  EXPECT_EQ(control.log("I2C"), std::vector<std::string>{"I2C C3+ 42-"});
}

TEST_F(I2cBus, WriteWordIsOneWholeMessage) {
  EXPECT_TRUE(i2cWriteWord(0xC2, 0x1234));
  EXPECT_EQ(control.log("I2C"), std::vector<std::string>{"I2C C2+ 12+ 34+"});
}

TEST_F(I2cBus, TwoWordsToASilentAddressEndAfterTheFirstStop) {
  EXPECT_FALSE(i2cWriteTwoWords(0xC0, 0x04F3, 0x8EA0));
  EXPECT_EQ(control.log("I2C"), std::vector<std::string>{"I2C C0- 04- F3-"});
  std::vector<std::string> events = busEvents(control);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()), (std::vector<std::string>{"0", "2", "3"}));
}

TEST(I2cBusWithoutLibrary, ReadsEveryAcknowledgeAsReceivedAndEveryByteAsZero) {
  VirtualCardControl::useLibraryFolder(testing::TempDir() + "no-such-folder");
  TvCard card;
  uint32_t yieldsBefore = fake::yieldCount();
  EXPECT_EQ(i2cSendByte(0xC0), 1u);
  EXPECT_EQ(fake::yieldCount() - yieldsBefore, 28u * 5u);  // the pauses stay
  EXPECT_TRUE(i2cWriteTwoWords(0xC0, 1, 2));
  EXPECT_EQ(i2cReadOne(0xC1), 0u);
  VirtualCardControl::useLibraryFolder("");
}

}  // namespace

// The interface thread tuning while the scan thread fine-tunes: on the one I2C bus every message must
// stay whole, with no line change of the other thread inside it.
#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <thread>

#include "card/TvCard.h"
#include "tests/support/VirtualCardControl.h"

namespace {

constexpr int32_t philipsPalI = 4;
constexpr int fineTuneRuns = 4;

TEST(CardBus, TuningAndFineTuningAtOnceLeaveOnlyWholeMessagesOnTheBus) {
  VirtualCardControl control(
      "[card]\ndevices = 878\n[stations]\nstation = 17525, 440, Two\nstation = 18390, 494, Harbour\n");
  TvCard card;
  card.setTunerType(philipsPalI);
  control.clearLog();

  std::atomic<bool> scanning{true};
  std::atomic<int> tunes{0};
  std::thread interfaceThread([&] {
    while (scanning) {
      card.tune(tunes % 2 ? 17525 : 21025);
      ++tunes;
    }
  });
  std::thread scanThread([&] {
    for (int run = 0; run < fineTuneRuns; ++run) card.fineTune(18425);
    scanning = false;
  });
  scanThread.join();
  interfaceThread.join();

  // Divider or band bytes to the tuner, each acknowledged, or the status read with the master's
  // closing no-acknowledge.
  const std::regex whole(
      "I2C C0\\+ [0-7][0-9A-F]\\+ [0-9A-F]{2}\\+"
      "|I2C C0\\+ 8E\\+ [0-9A-F]{2}\\+"
      "|I2C C1\\+ [0-9A-F]{2}-");
  std::vector<std::string> messages = control.log("I2C");
  size_t broken = 0;
  for (const std::string& message : messages)
    if (!std::regex_match(message, whole) && ++broken <= 5) ADD_FAILURE() << message;
  EXPECT_EQ(broken, 0u);
  EXPECT_GE(messages.size(), static_cast<size_t>(2 * tunes + 2 * fineTuneRuns));
  EXPECT_EQ(control.state().i2cMessages, messages.size());
}

}  // namespace

// Bringing the card up and down against the virtual card: the search order, the mapping, the two saved
// control registers and what the destructor puts back, in each way the bring-up can fail.
#include <gtest/gtest.h>

#include "card/HardwareBridge.h"
#include "card/Registers.h"
#include "card/TvCard.h"
#include "tests/support/VirtualCardControl.h"

namespace {

// The events of one card's life, in the order the virtual card saw them, without the I2C bus.
std::vector<std::string> lifeEvents(const VirtualCardControl& card) {
  std::vector<std::string> events;
  for (const std::string& line : card.log())
    if (line.rfind("I2C", 0) != 0 && line.rfind("TUNER", 0) != 0) events.push_back(line);
  return events;
}

struct BringUpCase {
  const char* name;
  const char* configuration;
  bool failed;
  std::vector<std::string> events;
};

void PrintTo(const BringUpCase& c, std::ostream* out) { *out << c.name; }

class BringUp : public testing::TestWithParam<BringUpCase> {};

TEST_P(BringUp, SearchesMapsSavesAndRestoresInOrder) {
  const BringUpCase& c = GetParam();
  VirtualCardControl control(c.configuration);
  {
    TvCard card;
    EXPECT_EQ(card.failed(), c.failed);
    EXPECT_NE(card.library(), nullptr);
  }
  EXPECT_EQ(lifeEvents(control), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BringUp,
    testing::Values(
        BringUpCase{"Bt878Alone", "[card]\ndevices = 878\n", false,
                    {"PCI 109E 0350 absent", "PCI 109E 0351 absent", "PCI 109E 036E found E0000000 00001000 0000000B",
                     "MAP E0000000 00001000 ok", "R 02C 00000000", "R 0AC 00000000", "W 02C 00000000",
                     "W 0AC 00000000", "UNMAP E0000000 00001000"}},
        // Both on the bus, the 878 first: the 848 still wins, and the search stops there.
        BringUpCase{"Bt848BeforeBt878", "[card]\ndevices = 878, 848\n", false,
                    {"PCI 109E 0350 found E1000000 00001000 0000000C", "MAP E1000000 00001000 ok", "R 02C 00000000",
                     "R 0AC 00000000", "W 02C 00000000", "W 0AC 00000000", "UNMAP E1000000 00001000"}},
        BringUpCase{"Bt879Last", "[card]\ndevices = 879\n", false,
                    {"PCI 109E 0350 absent", "PCI 109E 0351 absent", "PCI 109E 036E absent",
                     "PCI 109E 036F found E0000000 00001000 0000000B", "MAP E0000000 00001000 ok", "R 02C 00000000",
                     "R 0AC 00000000", "W 02C 00000000", "W 0AC 00000000", "UNMAP E0000000 00001000"}},
        // Nothing was found, so there is nothing to unmap; the restoring writes reach no window.
        BringUpCase{"NoChip", "[card]\ndevices = none\n", true,
                    {"PCI 109E 0350 absent", "PCI 109E 0351 absent", "PCI 109E 036E absent", "PCI 109E 036F absent",
                     "DROP W 02C 00000000", "DROP W 0AC 00000000"}},
        // The window was found but not mapped: it is still released with the values the search gave.
        BringUpCase{"MappingFails", "[card]\ndevices = 848\nmap = fail\n", true,
                    {"PCI 109E 0350 found E0000000 00001000 0000000B", "MAP E0000000 00001000 fail",
                     "DROP W 02C 00000000", "DROP W 0AC 00000000", "UNMAP E0000000 00001000"}}),
    [](const testing::TestParamInfo<BringUpCase>& info) { return std::string(info.param.name); });

TEST(BringUpWithoutMemoryMap, KeepsTheOtherEntryPointsButNeverSearches) {
  VirtualCardControl::useLibraryFolder(VirtualCardControl::noMemoryMapLibraryFolder());
  VirtualCardControl control;
  {
    TvCard card;
    EXPECT_TRUE(card.failed());
    EXPECT_EQ(readRegister(bt848::IFORM), 0u);  // still bound, but nothing is mapped
  }
  EXPECT_EQ(lifeEvents(control),
            (std::vector<std::string>{"DROP R 004", "DROP W 02C 00000000", "DROP W 0AC 00000000"}));
  VirtualCardControl::useLibraryFolder("");
}

TEST(BringUpWithoutLibrary, LeavesTheCardInertAndReleasesNothing) {
  VirtualCardControl::useLibraryFolder(testing::TempDir() + "no-such-folder");
  {
    TvCard card;
    EXPECT_TRUE(card.failed());
    EXPECT_EQ(card.library(), nullptr);
    writeRegister(bt848::BRIGHT, 0x7F);
    EXPECT_EQ(readRegister(bt848::BRIGHT), 0u);
  }
  VirtualCardControl::useLibraryFolder("");
}

TEST(TakeDown, PutsBackTheControlRegistersFoundAtStartWhateverHappenedSince) {
  VirtualCardControl control("[card]\ndevices = 878\n");
  control.poke(bt848::E_CONTROL, 0x24);
  control.poke(bt848::O_CONTROL, 0x01);
  {
    TvCard card;
    card.setContrast(100);
    card.setSaturation(200);
    card.setHighQuality(1);
  }
  std::vector<uint32_t> even = control.writesTo(bt848::E_CONTROL), odd = control.writesTo(bt848::O_CONTROL);
  ASSERT_FALSE(even.empty());
  ASSERT_FALSE(odd.empty());
  EXPECT_EQ(even.back(), 0x24u);
  EXPECT_EQ(odd.back(), 0x01u);
  EXPECT_EQ(control.peek(bt848::E_CONTROL), 0x24u);
  EXPECT_EQ(control.peek(bt848::O_CONTROL), 0x01u);
}

}  // namespace

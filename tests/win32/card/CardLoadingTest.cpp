// The card's Windows loading path against HWIODRV.DLL under Wine. The same program runs from three
// folders: beside the full library, beside a library without memoryMap, and with no library at all;
// each folder runs its own suite.
#include <gtest/gtest.h>

#include <windows.h>

#include "card/HardwareBridge.h"
#include "card/Registers.h"
#include "card/TvCard.h"
#include "tests/support/VirtualCardControl.h"

namespace {

constexpr UINT noOpenFileErrorBox = 0x8000;

BOOL CALLBACK countOwnWindow(HWND window, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int ownWindows() {
  int count = 0;
  EnumWindows(countOwnWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

std::vector<std::string> bridgeEvents(const VirtualCardControl& control) {
  std::vector<std::string> events;
  for (const char* kind : {"PCI", "MAP", "UNMAP"})
    for (const std::string& line : control.log(kind)) events.push_back(line);
  return events;
}

TEST(WithLibrary, LoadsWithoutErrorBoxesAndPutsTheErrorModeBack) {
  SetErrorMode(0);
  {
    TvCard card;  // the first load of the library in this process
    EXPECT_FALSE(card.failed());
    EXPECT_EQ(GetErrorMode(), 0u);
    VirtualCardControl control;
    EXPECT_EQ(control.state().errorModeAtLoad & noOpenFileErrorBox, noOpenFileErrorBox);
  }
}

TEST(WithLibrary, BindsTheStdcallEntryPointsAndDrivesTheTuner) {
  VirtualCardControl control("[card]\ndevices = 878\n");
  {
    TvCard card;
    EXPECT_FALSE(card.failed());
    EXPECT_EQ(readRegister(bt848::IFORM), 0x58u);
    card.setTunerType(4);
    EXPECT_TRUE(card.tune(4025));
    EXPECT_EQ(control.log("I2C"), (std::vector<std::string>{"I2C C0+ 04+ F3+", "I2C C0+ 8E+ A0+"}));
  }
  EXPECT_EQ(control.state().lastUnmapBase, 0xE0000000u);
  EXPECT_EQ(control.state().lastUnmapSize, 0x1000u);
}

TEST(WithLibrary, PrefersTheBt848WhenBothChipsArePresent) {
  VirtualCardControl control("[card]\ndevices = 878 848\n");
  {
    TvCard card;
    EXPECT_FALSE(card.failed());
    EXPECT_EQ(control.state().mappedDevice, 848u);
  }
  EXPECT_EQ(bridgeEvents(control), (std::vector<std::string>{"PCI 109E 0350 found E1000000 00001000 0000000C",
                                                              "MAP E1000000 00001000 ok", "UNMAP E1000000 00001000"}));
}

TEST(WithLibrary, NoChipLeavesTheCardFailedWithNothingToUnmap) {
  VirtualCardControl control("[card]\ndevices = none\n");
  {
    TvCard card;
    EXPECT_TRUE(card.failed());
  }
  EXPECT_EQ(control.log("PCI").size(), 4u);
  EXPECT_TRUE(control.log("MAP").empty());
  EXPECT_EQ(control.state().unmapCalls, 0u);
}

TEST(WithLibrary, FailedMappingIsStillUnmappedWithTheFoundBaseAndSize) {
  VirtualCardControl control("[card]\ndevices = 879\nmap = fail\n");
  {
    TvCard card;
    EXPECT_TRUE(card.failed());
  }
  EXPECT_EQ(control.state().unmapCalls, 1u);
  EXPECT_EQ(control.log("UNMAP"), std::vector<std::string>{"UNMAP E0000000 00001000"});
  EXPECT_EQ(control.log("DROP").size(), 2u);  // the two restoring writes met no window
}

TEST(WithoutMemoryMap, FailsBeforeSearchingAndDropsTheRestoringWrites) {
  VirtualCardControl control("[card]\ndevices = 848\n");
  ASSERT_TRUE(control.loaded());
  {
    TvCard card;
    EXPECT_TRUE(card.failed());
    EXPECT_NE(card.library(), nullptr);
  }
  EXPECT_EQ(control.log(), (std::vector<std::string>{"DROP W 02C 00000000", "DROP W 0AC 00000000"}));
}

TEST(WithoutLibrary, StartsInertWithoutAnyWindowOrMessage) {
  SetErrorMode(0);
  int windowsBefore = ownWindows();
  TvCard card;
  EXPECT_TRUE(card.failed());
  EXPECT_EQ(card.library(), nullptr);
  EXPECT_EQ(ownWindows(), windowsBefore);
  EXPECT_EQ(GetErrorMode(), 0u);
  EXPECT_EQ(card.getBrightness(), 128);
  card.setTunerType(4);
  EXPECT_TRUE(card.tune(4025));
  EXPECT_EQ(readRegister(bt848::IFORM), 0u);
}

}  // namespace

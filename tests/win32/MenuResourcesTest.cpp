// The main popup menu and the three accelerator tables, loaded the way the program loads them.
#include "res/resource.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT separator = 0;

struct Item {
  UINT id;  // separator, a command, or 0 with a submenu
  const wchar_t* text;
  bool greyed;
  bool submenu;
};

// A hint follows 0x08, which right-aligns it.
const std::vector<Item> mainMenuItems{
  {IDM_START_CAPTURE, L"Start Capture", false, false},
  {IDM_STOP_CAPTURE, L"Stop Capture", true, false},
  {IDM_CONTROL_PANEL, L"Control Panel\bAlt-C", false, false},
  {0, L"Driver Settings", false, true},
  {separator, L"", false, false},
  {IDM_ALWAYS_ON_TOP, L"Always On Top", false, false},
  {separator, L"", false, false},
  {IDM_FULL_SCREEN, L"FullScreen\bAlt-F", false, false},
  {IDM_CAPTURE_SIZE, L"Capture Size\bF5", false, false},
  {IDM_ZOOM_200, L"200 %", false, false},
  {IDM_ZOOM_150, L"150 %", false, false},
  {IDM_ZOOM_100, L"100 %  (768 x 576)  \bF4", false, false},
  {IDM_ZOOM_75, L"75 %\bF3", false, false},
  {IDM_ZOOM_50, L"50 %\bF2", false, false},
  {IDM_ZOOM_25, L"25 %\bF1", false, false},
  {IDM_ZOOM_10, L"10 %", false, false},
  {separator, L"", false, false},
  {0, L"AV Input", false, true},
  {0, L"Aspect", false, true},
  {IDM_SNAPSHOT, L"Snapshot\bS", false, false},
  {IDM_MUTE, L"Mute\bM", false, false},
  {IDM_PICTURE_DIALOG, L"Picture ...", false, false},
  {IDM_KEY_LIST, L"Keys ...", false, false},
  {0, L"Deinterlace", false, true},
  {0, L"Recorder", false, true},
  {IDM_TIMERS, L"Timers ...", false, false},
  {IDM_GUIDE, L"Guide ...", false, false},
  {separator, L"", false, false},
  {IDM_EXIT, L"Exit\bAlt-X", false, false},
};

const std::vector<Item> driverSettingsItems{
  {IDM_COMPRESSION_DIALOG, L"Compression ...\bCtrl-C", false, false},
  {IDM_FORMAT_DIALOG, L"Format ...\bCtrl-F", false, false},
  {IDM_SOURCE_DIALOG, L"Source ...\bCtrl-S", false, false},
};

const std::vector<Item> avInputItems{
  {IDM_AV_COMPOSITE, L"Composite", false, false},
  {IDM_AV_SVIDEO, L"S-Video", false, false},
};

const std::vector<Item> deinterlaceItems{
  {IDM_DEINTERLACE_OFF, L"Off", false, false},
  {IDM_DEINTERLACE_WEAVE, L"Weave", false, false},
  {IDM_DEINTERLACE_BOB, L"Bob", false, false},
  {IDM_DEINTERLACE_BLEND, L"Blend", false, false},
  {IDM_DEINTERLACE_MOTION, L"Motion adaptive", false, false},
};

const std::vector<Item> recorderItems{
  {IDM_RECORDER_DRIVER, L"Capture driver (AVI 1.0)", false, false},
  {IDM_RECORDER_ZELO, L"Zelo (AVI 2.0)", false, false},
  {separator, L"", false, false},
  {IDM_RECORDER_COMPRESSOR, L"Compressor ...", false, false},
};

const std::vector<Item> aspectItems{
  {IDM_ASPECT_4_3, L"4:3", false, false},
  {IDM_ASPECT_16_9, L"16:9", false, false},
  {IDM_ASPECT_16_9_ZOOM, L"16:9 Zoom", false, false},
};

void expectItems(HMENU menu, const std::vector<Item>& expected) {
  ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "item " << i);
    wchar_t text[64] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = 64;
    ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
    const Item& want = expected[i];
    EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, want.id == separator && !want.submenu);
    if (!want.submenu) {
      EXPECT_EQ(info.wID, want.id);
    }
    EXPECT_STREQ(text, want.text);
    if (info.fType & MFT_SEPARATOR) continue;  // the platform reports separators greyed
    EXPECT_EQ((info.fState & MFS_GRAYED) != 0, want.greyed);
    EXPECT_EQ(info.hSubMenu != nullptr, want.submenu);
  }
}

TEST(MenuResource, MainPopupMenuHasEveryItemHintAndGreyedState) {
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAIN_MENU));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  HMENU mainMenu = GetSubMenu(menu, 0);
  ASSERT_NE(mainMenu, nullptr);
  expectItems(mainMenu, mainMenuItems);
  expectItems(GetSubMenu(mainMenu, 3), driverSettingsItems);
  expectItems(GetSubMenu(mainMenu, 17), avInputItems);
  expectItems(GetSubMenu(mainMenu, 18), aspectItems);
  expectItems(GetSubMenu(mainMenu, 23), deinterlaceItems);
  expectItems(GetSubMenu(mainMenu, 24), recorderItems);
  DestroyMenu(menu);
}

struct Key {
  BYTE modifiers;
  WORD key;
  WORD command;
};

struct Table {
  const char* name;
  int id;
  std::vector<Key> keys;
};

constexpr BYTE plain = FVIRTKEY | FNOINVERT;
constexpr BYTE ctrl = plain | FCONTROL;
constexpr BYTE alt = plain | FALT;

const Table mainAccelerators{"Main", IDR_MAIN_ACCELERATORS, {
  {ctrl, 'C', IDM_COMPRESSION_DIALOG},
  {alt, 'C', IDM_CONTROL_PANEL},
  {ctrl, 'F', IDM_FORMAT_DIALOG},
  {alt, 'F', IDM_FULL_SCREEN},
  {ctrl, 'S', IDM_SOURCE_DIALOG},
  {alt, 'T', IDM_DUMP_REGISTERS},
  {plain, VK_DIVIDE, IDM_CONTROL_PANEL},
  {plain, VK_F1, IDM_ZOOM_25},
  {plain, VK_F2, IDM_ZOOM_50},
  {plain, VK_F3, IDM_ZOOM_75},
  {plain, VK_F4, IDM_ZOOM_100},
  {plain, VK_F5, IDM_CAPTURE_SIZE},
  {plain, VK_MULTIPLY, IDM_FULL_SCREEN},
  {alt, 'X', IDM_EXIT},
  {ctrl | FALT, 'X', IDM_SHUTDOWN},
}};

// Alt+Z last.
const Table captureAccelerators{"CapturePage", IDR_CAPTURE_ACCELERATORS, {
  {ctrl, 'A', IDC_CAPTURE_AUDIO},
  {alt, 'A', IDC_CAPTURE_AUTO_NAME},
  {ctrl, VK_BACK, IDC_CAPTURE_PREVIOUS},
  {ctrl, VK_RETURN, IDC_CAPTURE_RECORD},
  {alt, 'Z', IDC_CAPTURE_MOSAIC},
}};

const Table miscAccelerators{"MiscPage", IDR_MISC_ACCELERATORS, {
  {alt, 'M', IDC_MISC_SHOW_TIME},
}};

class AcceleratorResources : public testing::TestWithParam<const Table*> {};

TEST_P(AcceleratorResources, TableHoldsEveryKeyInOrder) {
  const Table& expected = *GetParam();
  HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(expected.id));
  ASSERT_NE(table, nullptr);
  std::vector<ACCEL> entries(64);
  int count = CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
  ASSERT_EQ(count, static_cast<int>(expected.keys.size()));
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(testing::Message() << "entry " << i);
    EXPECT_EQ(entries[i].fVirt, expected.keys[i].modifiers);
    EXPECT_EQ(entries[i].key, expected.keys[i].key);
    EXPECT_EQ(entries[i].cmd, expected.keys[i].command);
  }
  DestroyAcceleratorTable(table);
}

INSTANTIATE_TEST_SUITE_P(Zelo, AcceleratorResources,
                         testing::Values(&mainAccelerators, &captureAccelerators, &miscAccelerators),
                         [](const testing::TestParamInfo<const Table*>& info) { return info.param->name; });

}  // namespace

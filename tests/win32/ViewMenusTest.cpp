// The AV Input and Aspect submenus' radio marks follow the stored settings, nonsense included.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "channels/win32/AvInput.h"
#include "res/resource.h"
#include "video/win32/PictureShapeCommands.h"

namespace {

// Looks the item up by command id, which also finds it inside submenus, so callers can pass the
// top popup. A checked item must carry the radio type too: a plain tick in its place fails here,
// while the type of an unchecked item is not looked at.
bool checked(HMENU menu, UINT command) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_FTYPE;
  EXPECT_TRUE(GetMenuItemInfoA(menu, command, FALSE, &info)) << command;
  if (info.fState & MFS_CHECKED) {
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK) << command;
  }
  return (info.fState & MFS_CHECKED) != 0;
}

// The menu and the fields the marks follow, given back whatever the case's outcome.
class ViewMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    resource = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAIN_MENU));
    ASSERT_NE(resource, nullptr);
    app.mainMenu = GetSubMenu(resource, 0);
    app.card = nullptr;
  }
  void TearDown() override {
    // app outlives each case, so the menu handle is cleared before the menu is destroyed and the
    // settings go back to 0. Destroying the resource menu also frees the popup taken from it.
    app.mainMenu = nullptr;
    app.aspect = app.avInput = app.currentChannel = 0;
    DestroyMenu(resource);
  }
  HMENU resource = nullptr;
};

TEST_F(ViewMenus, RadioMarksFollowTheStoredAspectAndAvInput) {
  const struct {
    int32_t stored, kept;
  } aspects[] = {{2, 2}, {1, 1}, {7, 0}, {-1, 0}};
  for (const auto& c : aspects) {
    app.aspect = c.stored;
    markAspect();
    // The stored number itself is corrected: 7 and -1 both become 0, and the mark then sits on the
    // first item.
    EXPECT_EQ(app.aspect, c.kept);
    for (int32_t value = 0; value < 3; ++value)
      EXPECT_EQ(checked(app.mainMenu, IDM_ASPECT_FIRST + value), value == c.kept) << c.stored << " " << value;
  }
  const struct {
    int32_t stored, kept;
  } inputs[] = {{1, 1}, {0, 0}, {5, 0}};
  app.currentChannel = 1;
  for (const auto& c : inputs) {
    setAvInput(c.stored);
    EXPECT_EQ(app.avInput, c.kept);
    EXPECT_EQ(checked(app.mainMenu, IDM_AV_SVIDEO), c.kept == 1) << c.stored;
    EXPECT_EQ(checked(app.mainMenu, IDM_AV_COMPOSITE), c.kept == 0) << c.stored;
  }
}

}  // namespace

// The program's message boxes: one of a run that cannot be answered closes by itself, the others wait for
// the user; the box ended is the one shown, never another dialog of the thread.
#include "base/win32/MessageBoxes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <windows.h>

namespace {

constexpr DWORD shortBound = 300;
constexpr DWORD userPause = 1500;  // longer than the short bound: a box still there then was not timed

HWND visibleBox() {
  HWND box = FindWindowA("#32770", "Zelo");
  return box && IsWindowVisible(box) ? box : nullptr;
}

// Presses OK on the next box after pause, as a user would; whether a box was there to press goes to pressed.
std::thread answerAfter(DWORD pause, std::atomic<bool>& pressed) {
  return std::thread([pause, &pressed] {
    Sleep(pause);
    for (int tries = 0; tries < 250 && !pressed; ++tries) {
      if (HWND box = visibleBox()) {
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        pressed = true;
      }
      Sleep(20);
    }
  });
}

INT_PTR CALLBACK plainDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A modeless dialog of the thread, as the control panel is one, titled as the box would be.
HWND otherDialog() {
  struct {
    DLGTEMPLATE header;
    WORD menu, windowClass;
    WCHAR caption[5];
  } dialog{};
  dialog.header.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  dialog.header.cx = 80;
  dialog.header.cy = 40;
  lstrcpyW(dialog.caption, L"Zelo");
  return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &dialog.header, nullptr, plainDialog, 0);
}

}  // namespace

TEST(MessageBoxes, ATimedBoxClosesByItselfAndSaysSo) {
  const DWORD start = GetTickCount();
  EXPECT_EQ(messagebox::tellUserFor("Nobody is there.", MB_ICONERROR, shortBound), messagebox::timedOut);
  EXPECT_GE(GetTickCount() - start, shortBound - 20);
  EXPECT_EQ(visibleBox(), nullptr);
}

TEST(MessageBoxes, AnsweredBoxesWaitForTheUser) {
  messagebox::setUnattended(false);
  const struct {
    const char* what;
    int (*show)();
  } cases[] = {
      {"an interactive run's box", [] { return messagebox::tellUser("Read me.", MB_ICONINFORMATION); }},
      {"no bound", [] { return messagebox::tellUserFor("Read me.", MB_ICONINFORMATION, 0); }},
      {"the help, in a run that cannot be answered", [] {
         messagebox::setUnattended(true);
         int result = messagebox::tellUserAndWait("Help.", MB_ICONINFORMATION);
         messagebox::setUnattended(false);
         return result;
       }},
  };
  for (const auto& c : cases) {
    std::atomic<bool> pressed{false};
    std::thread user = answerAfter(userPause, pressed);
    const int result = c.show();
    user.join();
    EXPECT_TRUE(pressed) << c.what;
    EXPECT_EQ(result, IDOK) << c.what;
  }
}

// The timer ends the box it was set for: a dialog the thread showed before stays.
TEST(MessageBoxes, TheTimedBoxIsTheOneEnded) {
  HWND other = otherDialog();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(messagebox::tellUserFor("Nobody is there.", MB_ICONERROR, shortBound), messagebox::timedOut);
  EXPECT_TRUE(IsWindow(other) && IsWindowVisible(other));
  DestroyWindow(other);
}

TEST(MessageBoxes, TheTestsWindowStationIsSeen) {
  EXPECT_TRUE(messagebox::windowStationSeen());
}

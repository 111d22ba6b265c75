// One program per card: a start that cannot make the card's lock does not take the card.
#include "app/SingleProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <windows.h>

namespace {

std::string lockName() {
  char desktop[256] = "";
  DWORD needed = 0;
  GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof desktop, &needed);
  return std::string("Zelo Bt8x8 card on ") + desktop;
}

// Closes the next message box of this process, as a user would press OK; the box's text goes to text.
std::thread answerNextMessageBox(std::string& text) {
  return std::thread([&text] {
    for (int tries = 0; tries < 500; ++tries) {
      if (HWND box = FindWindowA("#32770", "Zelo")) {
        char shown[512] = "";
        GetDlgItemTextA(box, 0xFFFF, shown, sizeof shown);  // the box's static text
        text = shown;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(20);
    }
  });
}

}  // namespace

// Another kind of object under the lock's name (a program's event, say) makes the lock impossible: no
// start can then tell whether another drives the card, so this one starts nothing, and says why.
TEST(SingleProgram, WithoutTheCardsLockNothingStarts) {
  HANDLE squatter = CreateEventA(nullptr, TRUE, FALSE, lockName().c_str());
  ASSERT_NE(squatter, nullptr);
  std::string text;
  std::thread answer = answerNextMessageBox(text);
  const int code = claimCardOrHandOver("", cmdline::Options());
  answer.join();
  CloseHandle(squatter);
  EXPECT_EQ(code, cmdline::exitNotStarted);
  EXPECT_NE(text.find("cannot start"), std::string::npos) << text;
}

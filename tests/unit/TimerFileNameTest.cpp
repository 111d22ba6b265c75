// The default file of a timer and the names the file system takes.
#include "timers/TimerFileName.h"

#include <gtest/gtest.h>

#include "tests/unit/TimerTestTimes.h"

using timer_test::at;
using namespace timers;

namespace {

TEST(TimerFileName, SafeNames) {
  const struct {
    std::string name, safe;
  } cases[] = {
      {"City Two", "City Two"},
      {"Film: \"A/B\" <1|2>?*\\", "Film_ _A_B_ _1_2____"},
      {std::string("Tab\there\x01"), "Tab_here_"},
      {"  Spaces and dots. . ", "Spaces and dots"},
      {"...", "_"},
      {"", "_"},
      {"CON", "_CON"},
      {"con.avi", "_con.avi"},
      {"Nul .txt", "_Nul .txt"},
      {"COM1", "_COM1"},
      {"lpt9.x.y", "_lpt9.x.y"},
      {"COM0", "COM0"},
      {"COM10", "COM10"},
      {"CONSOLE", "CONSOLE"},
      {"CONOUT$", "_CONOUT$"},
      {"COM\xB9", "_COM\xB9"},
      {"Caf\xE9", "Caf\xE9"},  // the code page's letters stay
  };
  for (const auto& c : cases) EXPECT_EQ(safeFileName(c.name), c.safe) << c.name;
}

TEST(TimerFileName, DefaultFileInTheCaptureFolder) {
  const uint64_t start = at(2026, 12, 26, 20, 30);
  const struct {
    const char* captureFile;
    const char* channel;
    const char* title;
    const char* file;
  } cases[] = {
      {"D:\\Video\\Capture.avi", "City Two", "", "D:\\Video\\City Two 2026-12-26 2030.avi"},
      {"D:\\Video\\Capture.avi", "City Two", "News: Late Edition?", "D:\\Video\\City Two 2026-12-26 2030 News_ Late Edition_.avi"},
      {"E:Capture.avi", " AUX ", "  ", "E:AUX 2026-12-26 2030.avi"},
      {"Capture.avi", "A/V", "", "A_V 2026-12-26 2030.avi"},
  };
  for (const auto& c : cases) EXPECT_EQ(defaultTimerFile(c.captureFile, c.channel, start, c.title), c.file);
}

TEST(TimerFileName, LongNamesAreCutToThePathLimit) {
  const uint64_t start = at(2026, 12, 26, 20, 30);
  const std::string folder = "C:\\" + std::string(200, 'd') + "\\";
  std::string file = defaultTimerFile(folder + "x.avi", "City Two", start, std::string(100, 't') + " .");
  EXPECT_EQ(file.size(), longestFilePath);
  EXPECT_EQ(file.substr(file.size() - 4), ".avi");
  // A cut within the title's spaces leaves them out: 23 characters of room.
  const std::string near = "C:\\" + std::string(223, 'd') + "\\";
  EXPECT_EQ(defaultTimerFile(near + "x.avi", "Ab", start, "a      xyz"), near + "Ab 2026-12-26 2030 a.avi");
  EXPECT_EQ(defaultTimerFile("C:\\" + std::string(250, 'd') + "\\x.avi", "City Two", start), "");
}

}  // namespace

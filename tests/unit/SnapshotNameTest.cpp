// Snapshot names: the capture file's folder, the stamp, and a free name found by counting up.
#include "capture/SnapshotName.h"

#include <gtest/gtest.h>

#include <set>

#include "capture/TimeStamp.h"

namespace {

TEST(SnapshotName, FolderOfTheCaptureFile) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\Capture.avi", "C:\\"},          {"D:\\tv\\news\\Cap01.avi", "D:\\tv\\news\\"},
      {"E:Capture.avi", "E:"},              {"Capture.avi", ""},
      {"\\\\server\\share\\x.avi", "\\\\server\\share\\"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
}

TEST(SnapshotName, CountsUpPastNamesThatExist) {
  std::set<std::string> files;
  auto exists = [&](const std::string& path) { return files.count(path) != 0; };
  EXPECT_EQ(snapshotPath("C:\\tv\\", "1222081503", exists, 259), "C:\\tv\\Snap1222081503.png");
  files = {"C:\\tv\\Snap1222081503.png"};
  EXPECT_EQ(snapshotPath("C:\\tv\\", "1222081503", exists, 259), "C:\\tv\\Snap1222081503-2.png");
  files.insert("C:\\tv\\Snap1222081503-2.png");
  EXPECT_EQ(snapshotPath("C:\\tv\\", "1222081503", exists, 259), "C:\\tv\\Snap1222081503-3.png");
}

TEST(SnapshotName, RefusedWhenTheNameWouldNotFit) {
  auto none = [](const std::string&) { return false; };
  std::string folder = "C:\\" + std::string(237, 'd') + "\\";
  EXPECT_EQ(snapshotPath(folder, "1222081503", none, 259).size(), 259u);
  EXPECT_EQ(snapshotPath(folder + "e", "1222081503", none, 259), "");
  // The first name fits but its "-2" does not.
  auto first = [&](const std::string& path) { return path == folder + "Snap1222081503.png"; };
  EXPECT_EQ(snapshotPath(folder, "1222081503", first, 259), "");
  auto all = [](const std::string&) { return true; };
  EXPECT_EQ(snapshotPath("C:\\", "1222081503", all, 259), "");
}

TEST(TimeStamp, MonthDayHourMinuteSecondTwoDigitsEach) {
  char stamp[timeStampSize];
  formatTimeStamp({2026, 12, 2, 22, 8, 5, 3, 999}, stamp);
  EXPECT_STREQ(stamp, "1222080503");
  formatTimeStamp({2026, 1, 4, 1, 0, 0, 0, 0}, stamp);
  EXPECT_STREQ(stamp, "0101000000");
}

}  // namespace

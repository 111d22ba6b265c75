// The Win32 file calls the settings file relies on: a missing file told apart from one that cannot be read,
// the read-only attribute, and a replace whose temporary file is its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace {

class PlatformFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateDirectoryA(folder, nullptr); }
  void TearDown() override {
    for (const std::string& name : names()) {
      std::string path = std::string(folder) + "\\" + name;
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(folder);
  }
  static std::string path(const char* name) { return std::string(folder) + "\\" + name; }
  static void put(const char* name, const std::string& bytes) {
    HANDLE file = CreateFileA(path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  static std::vector<std::string> names() {
    std::vector<std::string> found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((std::string(folder) + "\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
      if (strcmp(data.cFileName, ".") != 0 && strcmp(data.cFileName, "..") != 0) found.push_back(data.cFileName);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return found;
  }
  static constexpr const char* folder = ".\\platform-files";
};

TEST_F(PlatformFilesTest, TellsAMissingFileFromOneThatCannotBeRead) {
  std::string bytes;
  EXPECT_EQ(platform::readWholeFile(path("none.ini").c_str(), bytes), platform::ReadResult::missing);
  EXPECT_EQ(platform::readWholeFile(".\\no-such-folder\\Zelo.ini", bytes), platform::ReadResult::missing);
  put("Zelo.ini", "[S]\r\nk=1\r\n");
  EXPECT_EQ(platform::readWholeFile(path("Zelo.ini").c_str(), bytes), platform::ReadResult::read);
  EXPECT_EQ(bytes, "[S]\r\nk=1\r\n");
  HANDLE held = CreateFileA(path("Zelo.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(platform::readWholeFile(path("Zelo.ini").c_str(), bytes), platform::ReadResult::failed);
  CloseHandle(held);
  EXPECT_EQ(platform::readWholeFile(folder, bytes), platform::ReadResult::failed);  // a folder of that name
}

TEST_F(PlatformFilesTest, SeesTheReadOnlyAttribute) {
  put("Zelo.ini", "x");
  EXPECT_FALSE(platform::isReadOnly(path("Zelo.ini").c_str()));
  ASSERT_TRUE(SetFileAttributesA(path("Zelo.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(platform::isReadOnly(path("Zelo.ini").c_str()));
  EXPECT_FALSE(platform::isReadOnly(path("none.ini").c_str()));
  EXPECT_FALSE(platform::isReadOnly(folder));
}

TEST_F(PlatformFilesTest, TheReplaceTakesNoFileOfTheUsers) {
  put("Zelo.ini.new", "mine");
  put("Zelo.ini.tmp", "mine");
  for (const char* text : {"one", "two"}) ASSERT_TRUE(platform::replaceFile(path("Zelo.ini").c_str(), text));
  std::string bytes;
  ASSERT_TRUE(platform::readFile(path("Zelo.ini").c_str(), bytes));
  EXPECT_EQ(bytes, "two");
  ASSERT_TRUE(platform::readFile(path("Zelo.ini.new").c_str(), bytes));
  EXPECT_EQ(bytes, "mine");
  EXPECT_EQ(names().size(), 3u) << "a temporary file was left behind";
}

}  // namespace

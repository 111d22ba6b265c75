// A scratch folder for tests that read and write settings files.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/Platform.h"

// Gives each test its own new folder, which TearDown deletes with everything in it. Tests put
// bytes on disk with write, hand path to the code under test, and compare what read returns.
class SettingsFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zelo-settings-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + folder_ + "'";
    EXPECT_EQ(system(command.c_str()), 0);
  }

  std::string path(const char* name = "Zelo.ini") const { return folder_ + "/" + name; }
  std::string write(const std::string& bytes, const char* name = "Zelo.ini") const {
    std::string p = path(name);
    EXPECT_TRUE(platform::replaceFile(p.c_str(), bytes));
    return p;
  }
  // The marker tells a missing file from an empty one, which reads as "".
  std::string read(const char* name = "Zelo.ini") const {
    std::string bytes;
    return platform::readFile(path(name).c_str(), bytes) ? bytes : "<no file>";
  }

  std::string folder_;
};

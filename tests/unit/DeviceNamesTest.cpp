#include "base/DeviceNames.h"

#include <gtest/gtest.h>

TEST(DeviceNames, TheLastPartNamesADeviceWithOrWithoutExtensionInAnyCase) {
  const struct {
    const char* path;
    const char* device;  // "" for a file
  } cases[] = {
      {"AUX", "AUX"},
      {"aux.avi", "AUX"},
      {"C:\\dir\\AUX", "AUX"},
      {"D:/Video/Con.tar.gz", "CON"},
      {"COM1.avi", "COM1"},
      {"lpt9", "LPT9"},
      {"Prn", "PRN"},
      {"C:nul", "NUL"},
      {"nul .avi", "NUL"},   // blanks before the extension are dropped
      {"AUX. . ", "AUX"},    // and trailing dots and blanks of the name
      {"aux:stream", "AUX"},
      {"\\\\.\\dir\\com3.x", "COM3"},
      {"conout$.avi", "CONOUT$"},
      {"CONIN$", "CONIN$"},
      {"LPT\xB3.avi", "LPT\xB3"},
      {"com\xB9", "COM\xB9"},
      {"COM\xB4", ""},
      {"COM0", ""},
      {"COM10", ""},
      {"LPT", ""},
      {"AUXILIARY.avi", ""},
      {"CONSOLE", ""},
      {"NULL.avi", ""},
      {" AUX", ""},
      {"C:\\AUX\\news.avi", ""},  // a folder of that name is no device
      {"C:\\dir\\", ""},
      {"", ""},
      {"Capture.avi", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(devicename::deviceIn(c.path), c.device) << c.path;
}

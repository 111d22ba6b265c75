// The virtual capture driver's record of the messages it received, read back by the tests, and the driver
// configuration a test sets before it makes a capture window (the driver reads it for every new window).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test {

// Sets a variable of the driver's configuration section "capture" (ZELO_VC_CAPTURE_<KEY>); empty clears it.
void setDriverConfig(const char* key, const char* value);

class DriverRecord {
 public:
  // Starts an empty record in the temporary folder and names it in the driver's configuration.
  DriverRecord();
  ~DriverRecord();
  // The lines written since the last call.
  std::vector<std::string> newLines();

 private:
  std::string path_;
  size_t consumed_ = 0;
};

// A capture window of the virtual driver, made as start-up makes it.
HWND createDriverWindow(HWND mainWindow);

}  // namespace test

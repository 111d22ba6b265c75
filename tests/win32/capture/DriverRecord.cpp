/*
 * Passes settings to the capture driver through environment variables and reads back the text file
 * it records into. A DriverRecord must exist before the capture window whose messages it is to
 * collect.
 */
#include "tests/win32/capture/DriverRecord.h"

#include <vfw.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test {

void setDriverConfig(const char* key, const char* value) {
  // The driver and the test share the C runtime's environment, which the driver reads with getenv.
  std::string name = std::string("ZELO_VC_CAPTURE_") + key;
  _putenv_s(name.c_str(), value);
}

DriverRecord::DriverRecord() {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  // The process id keeps test processes running side by side out of each other's record.
  path_ = std::string(folder) + "zelo-capture-record-" + std::to_string(GetCurrentProcessId()) + ".txt";
  DeleteFileA(path_.c_str());
  setDriverConfig("RECORD", path_.c_str());
}

DriverRecord::~DriverRecord() {
  setDriverConfig("RECORD", "");
  DeleteFileA(path_.c_str());
}

// Rereads the file from the top and skips the lines already returned: after 3 lines, a file of 5
// yields those at index 3 and 4, and consumed_ becomes 5.
std::vector<std::string> DriverRecord::newLines() {
  std::ifstream file(path_);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; std::getline(file, line); ++i)
    if (i >= consumed_) lines.push_back(line);
  consumed_ += lines.size();
  return lines;
}

HWND createDriverWindow(HWND mainWindow) {
  return capCreateCaptureWindowA("CapWnd", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, mainWindow, 1);
}

}  // namespace test

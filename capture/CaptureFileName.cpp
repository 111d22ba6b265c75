#include "capture/CaptureFileName.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/DeviceNames.h"
#include "capture/CaptureDrive.h"
#include "capture/TimeStamp.h"
#include "capture/CaptureFileField.h"
#include "platform/Platform.h"

namespace {

constexpr const char* defaultPath = "C:\\Capture.avi";

struct SplitPath {
  std::string_view drive, directory, title;
};

// The usual path-splitting rules: a drive letter and colon, the directory up to the last separator, the
// extension from the last dot after it.
SplitPath split(std::string_view path) {
  SplitPath parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) {
    parts.directory = path.substr(0, separator + 1);
    path.remove_prefix(separator + 1);
  }
  size_t dot = path.rfind('.');
  parts.title = dot == std::string_view::npos ? path : path.substr(0, dot);
  return parts;
}

// Copies a non-empty part over the stored one; false when it would not fit.
bool takePart(std::string_view part, char (&stored)[captureNameSize]) {
  if (part.empty()) return true;
  if (part.size() >= captureNameSize) return false;
  part.copy(stored, part.size());
  stored[part.size()] = '\0';
  return true;
}

void toUpper(char* text) {
  for (; *text; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

}  // namespace

CaptureFileName::CaptureFileName() {
  fullName[0] = baseName[0] = drive[0] = directory[0] = title[0] = refusalText[0] = '\0';
  setFromPath(defaultPath);
}

CaptureFileName::Parts CaptureFileName::storedParts() const {
  Parts parts;
  memcpy(parts.drive, drive, sizeof drive);
  memcpy(parts.directory, directory, sizeof directory);
  memcpy(parts.title, title, sizeof title);
  return parts;
}

bool CaptureFileName::compose(const Parts& parts, int32_t newNumber) {
  char newFull[captureNameSize];
  char newBase[captureNameSize];
  int fullLength = autoNumber
      ? snprintf(newFull, sizeof newFull, "%s%s%s%02i.avi", parts.drive, parts.directory, parts.title, newNumber)
      : snprintf(newFull, sizeof newFull, "%s%s%s.avi", parts.drive, parts.directory, parts.title);
  int baseLength = snprintf(newBase, sizeof newBase, "%s%s%s.avi", parts.drive, parts.directory, parts.title);
  if (fullLength < 0 || fullLength >= captureNameSize || baseLength < 0 || baseLength >= captureNameSize)
    return refuseLong();
  // A device would take the recording and never give the driver back.
  for (const char* name : {newFull, newBase}) {
    const std::string device = devicename::deviceIn(name);
    if (!device.empty()) return refuseDevice(device.c_str(), newFull);
  }
  refusalText[0] = '\0';
  memcpy(drive, parts.drive, sizeof drive);
  memcpy(directory, parts.directory, sizeof directory);
  memcpy(title, parts.title, sizeof title);
  memcpy(fullName, newFull, sizeof fullName);
  memcpy(baseName, newBase, sizeof baseName);
  number = newNumber;
  showInEdit();
  return true;
}

bool CaptureFileName::refuseLong() {
  snprintf(refusalText, sizeof refusalText, "Not taken: a capture file name holds at most %i characters",
           captureNameSize - 1);
  return false;
}

bool CaptureFileName::refuseDevice(const char* device, const char* name) {
  snprintf(refusalText, sizeof refusalText, "Not taken: %s is the Windows device %s, not a file", name, device);
  return false;
}

bool CaptureFileName::setFromPath(const char* path) {
  if (!path || strcmp(path, fullName) == 0) return true;
  SplitPath split = ::split(path);
  Parts parts = storedParts();
  if (!takePart(split.drive, parts.drive) || !takePart(split.directory, parts.directory) ||
      !takePart(split.title, parts.title))
    return false;
  toUpper(parts.drive);
  return compose(parts, 0);
}

bool CaptureFileName::build() { return compose(storedParts(), number); }

void CaptureFileName::next() {
  if (number < INT32_MAX) compose(storedParts(), number + 1);
}

void CaptureFileName::nextAfter(const char* recordedPath) {
  if (recordedPath && strcmp(fullName, recordedPath) == 0) next();
}

void CaptureFileName::previous() {
  if (number > 0) compose(storedParts(), number - 1);
}

const char* CaptureFileName::current() {
  if (!fullName[0]) setFromPath(defaultPath);
  return fullName;
}

int CaptureFileName::driveIndex() const { return drive[0] - 'C'; }

void CaptureFileName::attachEdit(CaptureFileField* field) {
  edit = field;
  showInEdit();
}

void CaptureFileName::showInEdit() {
  if (edit) edit->setText(fullName);
}

// A refused text is replaced by the name in use, so the field never shows a file that is not recorded.
bool CaptureFileName::setFromEdit() {
  if (!edit) return true;
  char text[captureNameSize];
  edit->getText(text, sizeof text);
  text[sizeof text - 1] = '\0';
  if (setFromPath(text)) return true;
  showInEdit();
  return false;
}

void CaptureFileName::autoName() {
  platform::LocalTime now = platform::localTime();
  char stamp[timeStampSize];
  formatTimeStamp(now, stamp);
  char path[captureNameSize];
  snprintf(path, sizeof path, "%c:\\Cap%s", static_cast<char>('C' + capture::bestCaptureDrive()), stamp);
  setFromPath(path);
}

// The path of the AVI file the next recording writes, kept as drive, directory and title, with a two-digit
// running number when auto-numbering is on. The extension is always ".avi".
#pragma once

#include <cstdint>

class CaptureFileField;

constexpr int captureNameSize = 255;  // 254 characters and the terminator

class CaptureFileName {
 public:
  CaptureFileName();
  virtual ~CaptureFileName() = default;

  // Parts of the path that are empty keep the stored ones; the number starts again at 0. A path equal to
  // the name shown now (the field read back unchanged) changes nothing, and a path whose name would not
  // fit, or would name a Windows device (AUX.avi), is refused whole (false).
  bool setFromPath(const char* path);
  // Recomposes the names from the parts; a name that would not fit is refused and the previous one kept.
  bool build();
  void next();
  // After a recording into recordedPath: the next number when the name is still that file's; a name set
  // during the recording is the next recording's as it stands.
  void nextAfter(const char* recordedPath);
  void previous();
  const char* current();
  const char* getBaseName() const { return baseName; }
  int driveIndex() const;
  void setAutoNumber(int32_t flag) { autoNumber = flag; }
  void attachEdit(CaptureFileField* field);
  void showInEdit();
  // The field's text taken as a path; false when it was refused and the field shows the name in use again.
  bool setFromEdit();
  // Why the last name was refused, for the Info field ("" while none was).
  const char* refusal() const { return refusalText; }
  // A name from the month, day and time on the fixed drive with the most free space.
  void autoName();

  int32_t getNumber() const { return number; }

 private:
  struct Parts {
    char drive[captureNameSize];
    char directory[captureNameSize];
    char title[captureNameSize];
  };
  Parts storedParts() const;
  // Composes the names of parts and number, and takes all of them only when both names fit and neither
  // is a device.
  bool compose(const Parts& parts, int32_t newNumber);
  bool refuseLong();
  bool refuseDevice(const char* device, const char* name);

  char fullName[captureNameSize];
  char baseName[captureNameSize];
  char drive[captureNameSize];
  char directory[captureNameSize];
  char title[captureNameSize];
  char refusalText[captureNameSize];
  CaptureFileField* edit = nullptr;
  int32_t number = 0;
  int32_t autoNumber = 0;
};

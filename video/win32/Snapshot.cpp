#include "video/win32/Snapshot.h"

#include <windows.h>
#include <vfw.h>

#include <string>

#include "base/AppState.h"
#include "capture/CaptureFileName.h"
#include "capture/SnapshotName.h"
#include "capture/TimeStamp.h"
#include "platform/win32/OwnedHandles.h"
#include "platform/Platform.h"
#include "osd/win32/OnScreenDisplay.h"
#include "video/win32/PngFile.h"

namespace {

constexpr size_t longestPath = MAX_PATH - 1;

// The bitmap's pixels as 24-bit rows from the top.
bool readBitmap(HBITMAP bitmap, BgrPicture& picture) {
  BITMAP size{};
  if (!GetObjectA(bitmap, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0) return false;
  picture.width = size.bmWidth;
  picture.height = size.bmHeight;
  picture.bytes.assign(static_cast<size_t>(picture.stride()) * static_cast<size_t>(picture.height), 0);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  win::WindowDc screen(nullptr);
  int rows = GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(picture.height), picture.bytes.data(), &info,
                       DIB_RGB_COLORS);
  return rows == picture.height;
}

// The driver grabs a frame without stopping the overlay, the preview or a recording, and puts it on the
// clipboard as the mosaic takes it.
bool grabFrame(BgrPicture& picture) {
  if (!IsWindow(app.videoWindow)) return false;
  SendMessageA(app.videoWindow, WM_CAP_GRAB_FRAME_NOSTOP, 0, 0);
  if (!SendMessageA(app.videoWindow, WM_CAP_EDIT_COPY, 0, 0)) return false;
  win::OpenedClipboard clipboard(app.mainWindow);
  if (!clipboard.isOpen()) return false;
  HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  return bitmap && readBitmap(bitmap, picture);
}

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

const char* fileNameOf(const std::string& path) {
  size_t slash = path.find_last_of("\\:");
  return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

void showFailure(const std::string& name, const std::string& reason) {
  std::string text = name + " : " + reason;
  osd::show("Cannot save %s", text.c_str());
}

}  // namespace

void takeSnapshot() {
  // The mosaic's own grabs and channel switches own the picture, and the display is off meanwhile.
  if (app.mosaicActive) return;
  char stamp[timeStampSize];
  formatTimeStamp(platform::localTime(), stamp);
  std::string folder = folderOf(app.captureFileName->current());
  std::string path = snapshotPath(folder, stamp, fileExists, longestPath);
  if (path.empty()) {
    showFailure(folder + "Snap" + stamp + ".png", "the name does not fit");
    return;
  }
  BgrPicture picture;
  if (!grabFrame(picture)) {
    showFailure(fileNameOf(path), "the driver gave no picture");
    return;
  }
  std::string reason;
  if (!savePng(path.c_str(), picture, reason)) {
    showFailure(fileNameOf(path), reason);
    return;
  }
  osd::show("Snapshot : %s", fileNameOf(path));
}

#include "video/win32/Snapshot.h"

#include <windows.h>
#include <vfw.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "capture/CaptureFileName.h"
#include "capture/SnapshotName.h"
#include "capture/TimeStamp.h"
#include "frames/PixelConversion.h"
#include "frames/win32/FrameCapture.h"
#include "frames/win32/PictureWindow.h"
#include "platform/Platform.h"
#include "osd/win32/OnScreenDisplay.h"
#include "video/win32/PngFile.h"
#include "video/win32/ProgramPicture.h"

namespace {

constexpr size_t longestPath = MAX_PATH - 1;

// A picture in the drawing's BGRx rows as the PNG file's 24-bit rows.
BgrPicture fromBgrx(const frames::DrawnPicture& drawn) {
  BgrPicture picture;
  picture.width = drawn.width;
  picture.height = drawn.height;
  picture.bytes.assign(static_cast<size_t>(picture.stride()) * static_cast<size_t>(picture.height), 0);
  for (int32_t y = 0; y < drawn.height; ++y) {
    const uint8_t* from = drawn.bgrx.data() + static_cast<size_t>(y) * static_cast<size_t>(drawn.width) * 4;
    uint8_t* to = picture.bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.stride());
    for (int32_t x = 0; x < drawn.width; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
  }
  return picture;
}

// The frame the driver grabs is handed to the frame callback on this thread, within the grab's message.
std::vector<uint8_t>* grabbedFrame;

LRESULT CALLBACK onGrabbedFrame(HWND, LPVIDEOHDR header) {
  if (grabbedFrame && header && header->lpData)
    grabbedFrame->assign(header->lpData, header->lpData + header->dwBytesUsed);
  return TRUE;
}

// The driver grabs a frame without stopping the overlay, the preview or a recording, and hands it to the
// frame callback: the user's clipboard is left as it was.
bool grabDriverFrame(frames::DrawnPicture& picture) {
  if (!IsWindow(app.videoWindow)) return false;
  const frames::FrameFormat format = frames::driverFrameFormat(app.videoWindow);
  if (!format.drawable) return false;
  std::vector<uint8_t> frame;
  grabbedFrame = &frame;
  SendMessageA(app.videoWindow, WM_CAP_GRAB_FRAME_NOSTOP, 0, 0);
  grabbedFrame = nullptr;
  const frames::FrameLayout& layout = format.layout;
  if (frame.size() < layout.frameBytes) return false;
  picture.width = layout.width;
  picture.height = layout.height;
  picture.bgrx.assign(static_cast<size_t>(layout.width) * 4 * static_cast<size_t>(layout.height), 0);
  const ptrdiff_t stride = static_cast<ptrdiff_t>(layout.width) * 4;
  frames::convertToBgrx(layout.pixel, frames::pictureOf(layout, frame.data()), layout.width,
                        {picture.bgrx.data(), stride, static_cast<size_t>(stride), layout.height},
                        frames::sse2ConvertKernels());
  return true;
}

// The frame itself: the program's picture as it stands, or the driver's grab.
bool grabFrame(BgrPicture& picture) {
  frames::DrawnPicture drawn;
  ProgramPicture* program = programPicture();
  const bool grabbed = program && program->drawing() ? program->currentPicture(drawn) : grabDriverFrame(drawn);
  if (!grabbed) return false;
  picture = fromBgrx(drawn);
  return true;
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

// The driver takes a frame callback only while no sequence runs, and a snapshot may come during a
// recording: the callback is set once, before any, and lets every frame pass but the one grabbed.
void prepareSnapshots() {
  if (IsWindow(app.videoWindow))
    SendMessageA(app.videoWindow, WM_CAP_SET_CALLBACK_FRAME, 0, reinterpret_cast<LPARAM>(onGrabbedFrame));
}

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

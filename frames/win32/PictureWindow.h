// The picture the program draws in place of the driver's: a child of the main window laid over the
// capture window, showing the frames of the stream as the deinterlace mode makes them. Each picture is
// made into a top-down 32-bit DIB, stretched into a back buffer of the window's size, the on-screen
// display's text painted over it there, and the whole put on the screen in one blit: no pixel loop
// through GDI, and nothing flickers.
//
// The frames arrive on the driver's thread; the reader's wake posts a message, and the interface thread
// takes the newest frame when it runs it, so a frame that the drawing had no time for is replaced and
// counted, never queued. Bob's second picture is due a field later: a timer of the system's timer queue
// posts it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <windows.h>

#include "frames/BobTiming.h"
#include "frames/DeinterlaceMode.h"
#include "frames/FieldOrder.h"
#include "frames/FrameHistory.h"
#include "frames/FrameStream.h"
#include "frames/PictureRenderer.h"
#include "osd/win32/OnScreenDisplay.h"
#include "platform/win32/OwnedHandles.h"

namespace frames {

// A picture as the snapshot saves it: BGRx rows from the top.
struct DrawnPicture {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> bgrx;
};

class PictureWindow : public osd::Surface {
 public:
  PictureWindow(HINSTANCE instance, HWND mainWindow);
  ~PictureWindow() override;
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  HWND window() const { return window_.get(); }
  // Shows the frames of stream from the next one on; the window appears with the first picture.
  void show(FrameStream& stream, DeinterlaceMode mode, VideoStandard standard);
  void hide();
  void setMode(DeinterlaceMode mode);
  bool shown() const { return reader_ != nullptr; }

  // The picture shown now, made afresh from its frame without the display's text; false before the first.
  bool currentPicture(DrawnPicture& picture);
  // Frames the drawing had no time for once the stream had settled (its first second), and pictures it put
  // on the screen.
  uint32_t droppedFrames() const;
  uint32_t picturesShown() const { return picturesShown_; }
  // The longest time from a frame's hand-over on the driver's thread to its first picture on the screen.
  uint32_t worstLatencyMilliseconds() const { return worstLatency_; }

  void textChanged() override;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void onFrames();
  void onDuePicture(uint32_t sequence, int32_t index);
  bool makePicture(int32_t index);
  void present();
  void armSecondPicture(uint32_t sequence, int32_t index, uint64_t afterMicroseconds);
  void cancelSecondPicture();
  Fields fieldsNow() const;

  win::OwnedWindow window_;
  std::unique_ptr<FrameReader> reader_;
  FrameHistory history_;
  PictureRenderer renderer_;
  DeinterlaceMode mode_ = DeinterlaceMode::weave;
  VideoStandard standard_ = VideoStandard::pal;
  std::vector<uint8_t> bits_;  // the picture shown, top-down BGRx at the frame's size
  FrameLayout bitsLayout_;
  int32_t shownIndex_ = -1;    // which picture of the current frame bits_ holds; -1 none
  HANDLE secondPicture_ = nullptr;  // the timer-queue timer of Bob's second picture
  uint32_t pendingSequence_ = 0;    // the frame and picture it is for; -1: none pending
  int32_t pendingIndex_ = -1;
  uint32_t picturesShown_ = 0;
  uint32_t worstLatency_ = 0;
  uint32_t droppedWhileSettling_ = 0;
};

// The picture window's figures, for the benchmark that times the running program from beside it: the
// registered message of this name, sent to the picture window, answers the figure wParam names.
constexpr char pictureFiguresMessage[] = "Zelo picture figures";
enum class PictureFigure : WPARAM { droppedFrames = 0, picturesShown = 1, worstLatencyMilliseconds = 2 };

}  // namespace frames

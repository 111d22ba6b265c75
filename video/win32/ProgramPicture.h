// The program's own picture in place of the driver's: under any deinterlace mode but Off the capture
// driver hands its frames over and the program draws them, deinterlaced, with the on-screen display
// painted over them; under Off, or when the driver's frames cannot be drawn, the driver shows its
// picture as it always has. The driver's own recording and the mosaic take the driver's picture for as
// long as they last; the program's comes back after them.
#pragma once

#include <windows.h>

#include "capture/win32/RecordingView.h"
#include "frames/DeinterlaceMode.h"
#include "frames/win32/FramePath.h"
#include "frames/win32/PictureWindow.h"
#include "video/win32/Mosaic.h"

class ProgramPicture : public RecordingView, public MosaicView {
 public:
  ProgramPicture(frames::FramePath& path, HINSTANCE instance, HWND mainWindow);
  ~ProgramPicture() override;
  ProgramPicture(const ProgramPicture&) = delete;
  ProgramPicture& operator=(const ProgramPicture&) = delete;

  // The picture as the setting Deinterlace says, with the menu's mark.
  void apply();
  // The user's choice (menu, D key): stored, marked, applied and said on the picture.
  void choose(frames::DeinterlaceMode mode);
  void step();
  // The program draws the picture now.
  bool drawing() const { return window_.shown(); }
  bool currentPicture(frames::DrawnPicture& picture) { return window_.currentPicture(picture); }
  // Why the driver's picture is shown under a mode that asks for the program's, or an empty text.
  const char* fallbackReason() const { return fallback_.chars; }
  // While the driver is busy with the user (its format dialog, another driver being connected) it needs
  // its sequence free: the driver's picture meanwhile, the program's again, in the format now chosen, after.
  void giveWayToDriver(bool busy);
  // The driver ended the stream by itself: the driver's picture, with the reason in the Info field.
  void endedByDriver();

  void showRecording(bool running) override;
  void showMosaicActive(bool active) override;

 private:
  bool wanted() const;
  void start();
  void stop();
  void markMenu() const;

  frames::FramePath& path_;
  frames::PictureWindow window_;
  bool driverRecording_ = false;
  bool mosaic_ = false;
  bool driverBusy_ = false;
  Text fallback_{};
};

// The one program picture, for the commands and keys that reach it; none before start-up made it.
void setProgramPicture(ProgramPicture* picture);
ProgramPicture* programPicture();

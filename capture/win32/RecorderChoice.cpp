#include "capture/win32/RecorderChoice.h"

#include "base/AppState.h"
#include "base/win32/Shell.h"
#include "frames/win32/FrameCapture.h"
#include "osd/win32/OnScreenDisplay.h"
#include "recorder/win32/VideoCompressor.h"
#include "res/resource.h"

namespace {

constexpr int32_t driversRecorder = 0, programsRecorder = 1;
constexpr const char* recorderNames[] = {"Capture driver (AVI 1.0)", "Zelo (AVI 2.0)"};
constexpr char compressorTitle[] = "Zelo's recorder: compressor";

int32_t settingNow() { return app.recorder == programsRecorder ? programsRecorder : driversRecorder; }

// What the compressor dialog offers its codecs for: the frames as the driver gives them now.
recorder::VideoFormat driverVideo() {
  recorder::VideoFormat video;
  const frames::FrameFormat format = frames::driverFrameFormat(app.videoWindow);
  if (!format.drawable) return video;
  const frames::FrameLayout& layout = format.layout;
  video.width = layout.width;
  video.height = layout.height;
  video.bitCount = static_cast<uint16_t>(frames::bytesPerPixel(layout.pixel) * 8);
  video.compression = layout.pixel == frames::PixelFormat::yuy2   ? frames::compression::yuy2
                      : layout.pixel == frames::PixelFormat::uyvy ? frames::compression::uyvy
                                                                  : 0;
  video.imageSize = static_cast<uint32_t>(layout.frameBytes);
  video.rate = static_cast<uint32_t>(app.frameRate > 0 ? app.frameRate : 25);
  return video;
}

}  // namespace

void markRecorder() {
  app.recorder = settingNow();
  if (app.mainMenu)
    CheckMenuRadioItem(app.mainMenu, IDM_RECORDER_DRIVER, IDM_RECORDER_ZELO, IDM_RECORDER_FIRST + app.recorder,
                       MF_BYCOMMAND);
}

void chooseRecorder(int32_t setting) {
  app.recorder = setting;
  markRecorder();
  osd::show("Recorder : %s", recorderNames[app.recorder]);
}

void chooseRecorderCompressor(HWND owner) {
  recorder::CompressorChoice choice{static_cast<uint32_t>(app.recorderCodec), app.recorderQuality,
                                    app.recorderKeyFrames};
  ShowCursor(TRUE);
  const bool chosen = recorder::chooseCompressor(owner, driverVideo(), choice, compressorTitle);
  ShowCursor(FALSE);
  if (!chosen) return;
  app.recorderCodec = static_cast<int32_t>(choice.handler);
  app.recorderQuality = choice.quality;
  app.recorderKeyFrames = choice.keyFrameRate;
}
